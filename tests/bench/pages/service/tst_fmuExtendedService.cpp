/*
 * Drives the service page "Расширенное" through TPageHarness against the emulated register. For
 * each button it checks the driver properties set and the methods called, in order, and the
 * register's tables afterwards. Writes of service switches run under the service password and hand
 * the user's password, 30, back to the driver afterwards, whether the write succeeded or was
 * refused. Raw commands go through ExchangeBytes with their bytes given as text. The password and
 * access code may come from a bench settings file. The OSU and board version buttons fill text
 * fields from the register's answers.
 */
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "bench/core/untUtil.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Page = QStringLiteral("Расширенное");

TEmulatedRegister &Register()
{
    return *Emulator().DefaultRegister();
}

// Reads row 1 of a table straight from the emulated register rather than through the driver, so
// the value checked is what the register holds.
int TableValue(int table, int field)
{
    OleVariant value;
    Register().Tables().Read(table, 1, field, value);
    qint32 number = 0;
    value.ToInteger(number);
    return number;
}

// The record one raw command must leave: binary conversion on, the bytes as spaced hex text, then
// ExchangeBytes returning result.
QStringList RawCommand(const char *bytes, int result)
{
    return {"set BinaryConversion := 1", QStringLiteral("set TransferBytes := \"%1\"").arg(QLatin1String(bytes)),
            QStringLiteral("call ExchangeBytes = %1").arg(result)};
}

// A service switch: the field read under the user's password, written under the service one.
QStringList ServiceWrite(int field, int value)
{
    // GetFieldStruct comes before the password change and the write, and the password goes back to
    // 30 as the last step.
    return {"set TableNumber := 10",  "set RowNumber := 1",
            QStringLiteral("set FieldNumber := %1").arg(field), QStringLiteral("set ValueOfFieldInteger := %1").arg(value),
            "call GetFieldStruct = 0", "set Password := 73951", "call WriteTable = 0", "set Password := 30"};
}

} // namespace

// "Расширенное": raw service commands, table 10's service switches, the OSU support and the print forms.
class TestExtendedService : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void userPasswordComesBackAfterAFailure_data();
    void userPasswordComesBackAfterAFailure();
    void narrowTapeNeedsTheServicePassword();
    void codesComeFromTheSettings_data();
    void codesComeFromTheSettings();
    void classicSetStopsAtItsFirstRefusal();
    void osuSupport_data();
    void osuSupport();
    void boardVersion_data();
    void boardVersion();
};

void TestExtendedService::buttons_data()
{
    QTest::addColumn<TPress>("press");
    // Each row gives the button's caption and the record its press must leave. The logging row
    // also sets cbLogSettings first, and the value written to field 15 is that choice's leading 3.
    AddPressRows({
        {"Перейти в режим DFU", RawCommand("FE ED 00 00 00 00", 0), ""},
        {"Отформатировать карту SD", RawCommand("FE 04 00 00 00 00", 0), ""},
        {"Установить дату последнего ФД", RawCommand("FE E2 5A A5 C3 3C", 8), ""},
        {"Включить 100 Мбит", RawCommand("FE 0E 01 01 00 00", 0), ""},
        {"Выключить 100 Мбит", RawCommand("FE 0E 01 00 00 00", 0), ""},
        {"Включить узкую ленту", ServiceWrite(7, 1), ""},
        {"Включить широкую ленту", ServiceWrite(7, 0), ""},
        {"Установить таймаут ФН 2 сек", ServiceWrite(10, 2), ""},
        {"Установить таймаут ФН 30 сек", ServiceWrite(10, 30), ""},
        {"Понизить чувств. датчика чековой ленты", ServiceWrite(11, 50), ""},
        {"Вернуть значение чувств. датчика чеков. ленты", ServiceWrite(11, 130), ""},
        {"Включить обход бага ФН 996044050x", ServiceWrite(14, 1), ""},
        {"Выключить обход бага ФН", ServiceWrite(14, 0), ""},
        {"Записать настроойку логирования", ServiceWrite(15, 3), "", {{"cbLogSettings", "3 - На SD"}}},
    });
}

void TestExtendedService::buttons()
{
    QFETCH(TPress, press);
    TPageHarness h(ServicePageGroups(), Page);
    h.Verify(press);
}

// The driver holds the user's password again after the GetFieldStruct or the WriteTable refused.
void TestExtendedService::userPasswordComesBackAfterAFailure_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("tail");
    // QueueCodes makes the named method return 93 on its next call. A refused GetFieldStruct skips
    // the password change and the write. A refused WriteTable comes after the service password was
    // set. Either way the record ends by setting the password back to 30.
    QTest::newRow("field") << int(TTarvinMethod::GetFieldStruct) << QStringList{"call GetFieldStruct = 93", "set Password := 30"};
    QTest::newRow("write") << int(TTarvinMethod::WriteTable)
                           << QStringList{"call GetFieldStruct = 0", "set Password := 73951", "call WriteTable = 93",
                                          "set Password := 30"};
}

void TestExtendedService::userPasswordComesBackAfterAFailure()
{
    QFETCH(int, method);
    QFETCH(QStringList, tail);
    TPageHarness h(ServicePageGroups(), Page);
    h.Script().QueueCodes(TTarvinMethod(method), {93});
    QVERIFY(h.Press(QStringLiteral("Включить узкую ленту")));
    // mid(4) skips the four property sets for table, row, field and value that every service write
    // starts with.
    QCOMPARE(h.Record().mid(4), tail);
    QCOMPARE(Driver().Password(), 30);
    // Field 7 of table 10 keeps 0, no error box appears and the buttons are enabled again.
    QCOMPARE(TableValue(10, 7), 0);
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// The register takes the switch only under the service password the page sends.
void TestExtendedService::narrowTapeNeedsTheServicePassword()
{
    TPageHarness h(ServicePageGroups(), Page);
    QVERIFY(h.Press(QStringLiteral("Включить узкую ленту")));
    QCOMPARE(h.LastResult(), 0);
    QCOMPARE(TableValue(10, 7), 1);
    // After the press the driver holds password 30 again. So this direct write of 0 is refused
    // with 79, and field 7 stays 1.
    Driver().TableNumber = 10;
    Driver().FieldNumber = 7;
    Driver().ValueOfFieldInteger = 0;
    QCOMPARE(Driver().WriteTable(), 79);
    QCOMPARE(TableValue(10, 7), 1);
}

// Both codes are settings of the bench; a value that is not a code is an error and sends nothing.
void TestExtendedService::codesComeFromTheSettings_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("accessCode");
    QTest::addColumn<QStringList>("switchCalls");
    QTest::addColumn<QStringList>("dateCalls");
    // With codes the register does not accept, the switch's WriteTable and the date's
    // ExchangeBytes are refused with 79. With a non-numeric password and a seven-digit access
    // code, neither press calls the driver and each shows an error, two in all.
    QTest::newRow("other codes") << "12345" << "01020304"
                                 << QStringList{"GetFieldStruct = 0", "WriteTable = 79"}
                                 << QStringList{"ExchangeBytes = 79"};
    QTest::newRow("not codes") << "пароль" << "0102030" << QStringList{} << QStringList{};
}

void TestExtendedService::codesComeFromTheSettings()
{
    QFETCH(QString, password);
    QFETCH(QString, accessCode);
    QFETCH(QStringList, switchCalls);
    QFETCH(QStringList, dateCalls);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Service/ServicePassword"), password);
        settings.setValue(QStringLiteral("Service/LastFDDateAccessCode"), accessCode);
    }
    SetBenchSettingsFile(file);
    // Puts the bench back on its default settings even when a check below returns early.
    const auto restore = qScopeGuard([] { SetBenchSettingsFile({}); });
    TPageHarness h(ServicePageGroups(), Page);
    QVERIFY(h.Press(QStringLiteral("Включить узкую ленту")));
    QCOMPARE(h.Calls(), switchCalls);
    // Password 30 holds afterwards in both rows, including the one where nothing was sent.
    QCOMPARE(Driver().Password(), 30);
    QVERIFY(h.Press(QStringLiteral("Установить дату последнего ФД")));
    QCOMPARE(h.Calls(), dateCalls);
    QCOMPARE(h.Boxes().Errors.size(), switchCalls.isEmpty() ? 2 : 0);
}

// 28 writes; the fifth refused: tables 1 and 17 already classic, table 8 still compact.
void TestExtendedService::classicSetStopsAtItsFirstRefusal()
{
    TPageHarness h(ServicePageGroups(), Page);
    // The compact set first makes 28 successful writes and leaves field 18 of table 8 at 4.
    QVERIFY(h.Press(QStringLiteral("Включить компактную форму печати")));
    QCOMPARE(h.Calls().count(QStringLiteral("WriteTable = 0")), 28);
    QCOMPARE(TableValue(8, 18), 4);
    // Four writes succeed and the fifth gets 51, and the press stops there.
    h.Script().QueueCodes(TTarvinMethod::WriteTable, {0, 0, 0, 0, 51});
    QVERIFY(h.Press(QStringLiteral("Включить классическую форму печати")));
    // Calls holds only this press's calls, not the 28 writes before it: ten calls, ending with the
    // refused write.
    QCOMPARE(h.Calls().size(), 10);
    QCOMPARE(h.Calls().last(), QStringLiteral("WriteTable = 51"));
    const QList<QList<int>> expected{{1, 16, 1}, {1, 29, 4}, {17, 18, 0}, {17, 56, 0}, {8, 1, 1}, {8, 2, 5}, {8, 24, 5}};
    for (const QList<int> &cell : expected)
        QCOMPARE(TableValue(cell[0], cell[1]), cell[2]);
}

void TestExtendedService::osuSupport_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shown");
    // A known status shows as 0x and two hex digits with its meaning. An unknown one shows in
    // decimal with "Неизвестное значение". A refusal with 55 empties the field.
    QTest::newRow("0") << 0 << 0 << "0x00, ФН поддерживает ОСУ, режим ОСУ не активен";
    QTest::newRow("1") << 1 << 0 << "0x01, ФН поддерживает ОСУ и ОСУ активна";
    QTest::newRow("255") << 255 << 0 << "0xFF, ФН не поддерживает ОСУ";
    QTest::newRow("2") << 2 << 0 << "2, Неизвестное значение";
    QTest::newRow("refused") << 1 << 55 << "";
}

void TestExtendedService::osuSupport()
{
    QFETCH(int, status);
    QFETCH(int, result);
    QFETCH(QString, shown);
    TPageHarness h(ServicePageGroups(), Page);
    // The field is filled beforehand, so each row checks that it is replaced or, on a refusal,
    // cleared.
    h.SetText(QStringLiteral("edtOSUSupport"), QStringLiteral("прежнее"));
    Register().SetOSUSupportStatus(status);
    if (result != 0)
        h.Script().QueueCodes(TTarvinMethod::FNGetOSUSupportStatus, {result});
    QVERIFY(h.Press(QStringLiteral("Поддержка ФН-ом ОСУ:")));
    // Exactly one driver call per press.
    QCOMPARE(h.Calls(), QStringList{QStringLiteral("FNGetOSUSupportStatus = %1").arg(result)});
    QCOMPARE(h.Text(QStringLiteral("edtOSUSupport")), shown);
}

// The register's answer shown from its third byte, trimmed; a refusal or a bare answer shows nothing.
void TestExtendedService::boardVersion_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shown");
    // fs-net answers FE EB with its board version. fs-old refuses with 55, which leaves the field
    // empty.
    QTest::newRow("board") << "fs-net" << 0 << "UB-2 1.07";
    QTest::newRow("no board") << "fs-old" << 55 << "";
}

void TestExtendedService::boardVersion()
{
    QFETCH(QString, model);
    QFETCH(int, result);
    QFETCH(QString, shown);
    TPageHarness h(ServicePageGroups(), Page);
    Emulator().Reset(ModelProfile(model));
    h.SetText(QStringLiteral("edtFwVersion"), QStringLiteral("прежняя"));
    QVERIFY(h.Press(QStringLiteral("Запрос версии прошивки платы")));
    // The record is only the raw command, ending with the result the model gives.
    QCOMPARE(h.Record(), RawCommand("FE EB 00 00 00 00", result));
    QCOMPARE(h.Text(QStringLiteral("edtFwVersion")), shown);
}

REGISTER_TEST(TestExtendedService)

#include "tst_fmuExtendedService.moc"
