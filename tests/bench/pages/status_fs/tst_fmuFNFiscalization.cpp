/*
 * Qt Test cases drive the "Фискализация ФН" page against an emulated register and check what the
 * page sends and shows. TFiscalizationPage builds the page through the harness, and a test may
 * reset the emulator to a model profile, refill the requisites and begin a report through Driver()
 * before it clicks boxes, types into edits and presses a button by its caption. Each press is then
 * judged by the harness: Record() holds the property sets and calls the page issued, Calls() the
 * calls alone, Memo() the output lines, and Boxes() the error and warning boxes. The QStringList
 * constants below are pieces of expected records that the data functions join in the order the
 * page must issue them.
 */
#include "Emulator.h"
#include "BenchDialogs.h"
#include "EmulatorFixtures.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "fmuReasonCodes.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The register as its user has it before registering: what the format asks of a registration in the
// storage's table (the user, the cashier, the address, the operator, the place of settlement) and its
// factory number programmed.
void FillRequisites()
{
    // Every test works on the emulator's default register, so the requisites written here are the
    // ones the page's registration reads back.
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    qint32 table = 0;
    // Model parameter 72 names the storage table that StorageTable reads from the page's side. If
    // the value does not convert, table stays 0 and the writes go to table 0.
    device.Profile().Params.value(72).ToInteger(table);
    // Field numbers of row 1 paired with their texts. Field 12 holds the operator's INN, which the
    // results query later prints as "ИНН ОФД".
    const std::pair<int, const char *> fields[] = {{7, "ООО Ромашка"}, {8, "Иванов И.И."}, {9, "Москва, ул. Ленина, д. 1"},
                                                   {10, "ОФД-Я"}, {12, "7704358518"}, {14, "Магазин"}};
    for (const auto &[field, text] : fields)
        device.Tables().Write(table, 1, field, OleVariant(QString::fromUtf8(text)));
    // The factory number that, together with the INN, gives the registration number RNM below.
    device.State().SerialNumber = QStringLiteral("0000000000012345");
}

// Harness for this page. Its constructor fills the requisites, so tests that never reset the
// emulator still register against filled tables.
struct TFiscalizationPage : TPageHarness
{
    // Tests that call Emulator().Reset afterwards call FillRequisites again, so the requisites
    // land on the reset register.
    TFiscalizationPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Фискализация ФН")) { FillRequisites(); }

    // findChild returns null for an unknown name, and the tests dereference the result directly,
    // so every name passed here must match a control on the page.
    QCheckBox *Box(const char *name) const { return Page()->findChild<QCheckBox *>(QLatin1String(name)); }
    QComboBox *Combo(const char *name) const { return Page()->findChild<QComboBox *>(QLatin1String(name)); }
};

// INN 123456789012, factory number 0000000000012345: ordinal 1's number.
const QString RNM = QStringLiteral("0000000001008250");

// Written only when a time zone is chosen. The value is the combo index plus one: registration
// picks index 2 and expects 3 here.
const QStringList Zone3 = {"set TableNumber := 17", "set RowNumber := 1", "set FieldNumber := 66",
                           "set ValueOfFieldInteger := 3", "call WriteTable = 0"};
// The page's properties before any build: chbTax0 alone gives TaxType 1, and no work mode box
// gives WorkMode 0.
const QStringList Properties = {"set INN := \"123456789012\"", "set KKTRegistrationNumber := \"0000000001008250\"",
                                "set TaxType := 1", "set WorkMode := 0"};
const QStringList StorageTable = {"set ModelParamNumber := 72", "call ReadModelParamValue = 0"};
const QStringList ModelId = {"set ModelParamNumber := 32", "call ReadModelParamValue = 0"};
// Field 21 of the storage table, which is table 26 on the older profile, receives the extended
// modes code. In the registration rows chkWorkModeEx0 alone gives 1.
const QStringList ModesIntoStorage = {"set TableNumber := 26", "set RowNumber := 1", "set FieldNumber := 21",
                                      "set ValueOfFieldInteger := 1", "call WriteTable = 0"};
const QStringList FormatVersion = {"set RowNumber := 1", "set TableNumber := 17", "set FieldNumber := 17",
                                   "call ReadTable = 0"};
// 2147483649 (0x80000001) typed into the reasons field is written as its signed 32-bit pattern:
// 2147483649 − 4294967296 = −2147483647.
const QStringList ReasonsIntoStorage = {"set TableNumber := 26", "set RowNumber := 1", "set FieldNumber := 22",
                                        "set ValueOfFieldInteger := -2147483647", "call WriteTable = 0"};
const QString FiscalizationSeparator = QStringLiteral(" ----------------------------------------");
// The build runs with the timeout raised to 10000 and then puts back the driver's earlier timeout,
// which the tests set to 5000 beforehand.
const QStringList Build = {"set Timeout := 10000", "call FNBuildRegistrationReport = 0", "set Timeout := 5000"};

} // namespace

// "Фискализация ФН": the registration and re-registration built from the page, the results read back.
class TestFNFiscalizationPage : public QObject
{
    Q_OBJECT

private slots:
    // Each slot is a Qt Test function. A slot ending in _data supplies the rows for the slot of
    // the same name without the suffix.
    void pageHasItsControls();
    void registration_data();
    void registration();
    void automaticModeRegistersTheAutomatNumber_data();
    void automaticModeRegistersTheAutomatNumber();
    void reregistrationWritesTable18AndNoZone();
    void timeoutKeptWhenHighAndRestoredOnFailure();
    void innLengthRefusals_data();
    void innLengthRefusals();
    void osuQuestion_data();
    void osuQuestion();
    void zoneClearedByModesAndINNType();
    void codesFollowTheStoredBoxes_data();
    void codesFollowTheStoredBoxes();
    void reasonCodesDialogAndBounds();
    void reasonCodesUpToThe32BitLimit_data();
    void reasonCodesUpToThe32BitLimit();
    void resultsFillTheControls();
    void documentAndTag();
    void refusedRequestsLeaveTheMemoEmpty();
    void wrongRegistrationNumberRefused();
};

// Checks the page's object name and the defaults it shows before anything is pressed.
void TestFNFiscalizationPage::pageHasItsControls()
{
    TFiscalizationPage h;
    QCOMPARE(h.Page()->objectName(), "fmFNFiscalization");
    // The INN shown is 123456789012, not the field 12 value FillRequisites writes.
    QCOMPARE(h.Text("edtINN"), "123456789012");
    QCOMPARE(h.Box("chbWorkMode5")->text(), "Применение в Интернет ");
    QCOMPARE(h.Box("chkWorkModeEx7")->toolTip(), "Требуется ФФД 1.2 и ФН с поддержкой ОСУ");
    QCOMPARE(h.Combo("cbReasonCode")->currentText(), "2. Замена ОФД");
    // No zone is chosen at first. The tooltip then describes the chosen zone, as the switch to
    // index 4 shows.
    QCOMPARE(h.Combo("cbTimeZone")->currentIndex(), -1);
    QCOMPARE(h.Combo("cbTimeZone")->toolTip(), "Выберите часовой пояс, если необходимо");
    h.Combo("cbTimeZone")->setCurrentIndex(4);
    QCOMPARE(h.Combo("cbTimeZone")->toolTip(), "5-я часовая зона (МСК+3, московское время плюс 3 часа, UTC+6): Омская область");
    // The captions in page order. Press() finds its button by these exact texts, so a renamed
    // button breaks every test that presses it.
    QCOMPARE(h.Captions(), QStringList({"...", "Начать отчет о регистрации ККТ", "Сформировать отчет о регистрации ККТ",
                                        "Сформ. отчет о перерегистрации ККТ", "Запрос итогов фискализации",
                                        "Запрос итогов фискализ. по номеру", "Запрос документа о регистрации",
                                        "Запрос тега документа о регистрации"}));
}

// The builds in their order: the zone when one is chosen, the properties, the storage table, the
// extended modes and reasons (on a model of the older kind, the reasons when the format version is
// above 2), the build with the raised timeout.
void TestFNFiscalizationPage::registration_data()
{
    // On the newer profile the record stops after ModelId, with no modes, format version or
    // reasons. On the older one, version 2 drops the reasons even though a code is typed.
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("formatVersion");
    QTest::addColumn<QStringList>("record");
    QTest::newRow("fs-old, zone, version 3")
        << "fs-old" << 2 << 3 << Zone3 + Properties + StorageTable + ModelId + ModesIntoStorage + FormatVersion + ReasonsIntoStorage + Build;
    QTest::newRow("fs-old, no zone, version 2")
        << "fs-old" << -1 << 2 << Properties + StorageTable + ModelId + ModesIntoStorage + FormatVersion + Build;
    QTest::newRow("fs-new, zone, version 3") << "fs-new" << 2 << 3 << Zone3 + Properties + StorageTable + ModelId + Build;
    QTest::newRow("fs-new, no zone, version 2") << "fs-new" << -1 << 2 << Properties + StorageTable + ModelId + Build;
}

void TestFNFiscalizationPage::registration()
{
    QFETCH(QString, profile);
    QFETCH(int, zone);
    QFETCH(int, formatVersion);
    QFETCH(QStringList, record);
    TFiscalizationPage h;
    Emulator().Reset(ModelProfile(profile));
    FillRequisites();
    // Table 17 row 1 field 17 holds the format version that the FormatVersion read returns to the
    // page.
    Driver().WriteTableInt(17, 1, 17, formatVersion);
    // A 5000 timeout is below 10000, so the build's raise and restore both appear in Build.
    Driver().Timeout = 5000;
    // The build needs a begun report. Without one it returns 88, as the timeout test shows.
    QCOMPARE(Driver().FNBeginRegistrationReport(), 0);
    h.Box("chkWorkModeEx0")->click();
    h.Box("chbTax0")->click();
    h.SetText("edtKKTRegistrationNumber", RNM);
    h.SetText("edtReasonCodeEx", "2147483649");
    // Index −1 means no zone, and then the record has no Zone3 lines.
    h.Combo("cbTimeZone")->setCurrentIndex(zone);

    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    // Record() holds only what this press issued; the Driver() calls made directly above are not
    // in it.
    QCOMPARE(h.Record(), record);
    QCOMPARE(h.Memo().mid(0, 3), QStringList({" Сформировать отчет о регистрации ККТ", FiscalizationSeparator,
                                              " Номер ФД                : 1"}));
}

void TestFNFiscalizationPage::automaticModeRegistersTheAutomatNumber_data()
{
    QTest::addColumn<QString>("profile");
    // The table each profile reports through model parameter 75. The page writes the automat's
    // number there rather than to a fixed table.
    QTest::addColumn<int>("table");  // model parameter 75's
    QTest::newRow("fs-net") << "fs-net" << 24;
    QTest::newRow("fs-new: the table of the newer layout") << "fs-new" << 16;
    QTest::newRow("fs-old") << "fs-old" << 25;
}

// The automat's number goes to the table the model names, and the registration carries it (tag 1036).
void TestFNFiscalizationPage::automaticModeRegistersTheAutomatNumber()
{
    QFETCH(QString, profile);
    QFETCH(int, table);
    TFiscalizationPage h;
    Emulator().Reset(ModelProfile(profile));
    FillRequisites();
    QCOMPARE(Driver().FNBeginRegistrationReport(), 0);
    h.Box("chbTax0")->click();
    // chbWorkMode2 is the box that enables edtAutomatNumber, as zoneClearedByModesAndINNType
    // checks.
    h.Box("chbWorkMode2")->click();
    h.SetText("edtAutomatNumber", "A-17");
    h.SetText("edtKKTRegistrationNumber", RNM);
    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    QCOMPARE(h.LastResult(), 0);
    const QStringList write = {"set ModelParamNumber := 75", "call ReadModelParamValue = 0",
                               QStringLiteral("set TableNumber := %1").arg(table), "set RowNumber := 1",
                               "set FieldNumber := 1", "set ValueOfFieldString := \"A-17\"", "call WriteTable = 0"};
    // The automat write comes right after the properties and before the storage table is read, so
    // the slice starts at Properties.size().
    QCOMPARE(h.Record().mid(Properties.size(), write.size()), write);

    h.SetText("edtTagNumber", "1036");
    QVERIFY(h.Press("Запрос тега документа о регистрации"));
    // The raw tag holds 1036 (0x040C) as "0C 04", the length 4 as "04 00", then "A-17" in ASCII.
    QCOMPARE(h.Memo(), QStringList({"0C 04 04 00 41 2D 31 37 "}));
}

void TestFNFiscalizationPage::reregistrationWritesTable18AndNoZone()
{
    TFiscalizationPage h;
    Emulator().Reset(ModelProfile(QStringLiteral("fs-old")));
    FillRequisites();
    // A fiscal register is needed for re-registration, so no report is begun here.
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    h.Box("chbTax0")->click();
    h.Combo("cbTimeZone")->setCurrentIndex(2);
    // The reason combo's index plus one is sent: index 3 gives RegistrationReasonCode 4.
    h.Combo("cbReasonCode")->setCurrentIndex(3);
    h.SetText("edtKKTRegistrationNumber", RNM);
    // The expected record has no zone lines even though index 2 is chosen, and no read of the
    // storage table.
    QVERIFY(h.Press("Сформ. отчет о перерегистрации ККТ"));
    // Table 18 itself, whatever the model numbers its storage table: this one's table 18 is another one,
    // without a field 21.
    QCOMPARE(h.Record(), QStringList({"set RegistrationReasonCode := 4"}) + Properties + ModelId +
                             QStringList({"set TableNumber := 18", "set RowNumber := 1", "set FieldNumber := 21",
                                          "set ValueOfFieldInteger := 0", "call WriteTable = 51"}));
    // Only the header and separator appear, with no document number line after the write to table
    // 18 returns 51.
    QCOMPARE(h.Memo(), QStringList({" Сформировать отчет о перерегистрации", FiscalizationSeparator}));
}

void TestFNFiscalizationPage::timeoutKeptWhenHighAndRestoredOnFailure()
{
    TFiscalizationPage h;
    h.Box("chbTax0")->click();
    h.SetText("edtKKTRegistrationNumber", RNM);
    // 15000 is already above the build's 10000, so the page leaves the timeout alone and no "set
    // Timeout" line appears.
    Driver().Timeout = 15000;
    QCOMPARE(Driver().FNBeginRegistrationReport(), 0);
    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    QVERIFY(!h.Record().join(u'\n').contains(QStringLiteral("set Timeout")));
    QCOMPARE(h.LastResult(), 0);

    // No report begun: the build fails, the timeout comes back all the same.
    Driver().Timeout = 5000;
    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    // Result 88 from the build without a begun report, and the timeout is still set back to 5000
    // after it.
    QCOMPARE(h.Record().mid(h.Record().size() - 3),
             QStringList({"set Timeout := 10000", "call FNBuildRegistrationReport = 88", "set Timeout := 5000"}));
    // The failure neither leaves the buttons disabled nor raises an error box.
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestFNFiscalizationPage::innLengthRefusals_data()
{
    QTest::addColumn<QString>("inn");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    // Type 0 requires 12 characters and type 1 requires 10, so each row gives the length the other
    // type wants.
    QTest::newRow("11 for a person") << "12345678901" << 0 << "Длина ИНН должна быть 12 символов";
    QTest::newRow("12 for a firm") << "123456789012" << 1 << "Длина ИНН должна быть 10 символов";
}

void TestFNFiscalizationPage::innLengthRefusals()
{
    QFETCH(QString, inn);
    QFETCH(int, type);
    QFETCH(QString, message);
    TFiscalizationPage h;
    // The edit is emptied first, so Type() enters the whole INN as keystrokes.
    h.SetText("edtINN", QString());
    h.Type("edtINN", inn);
    // The type is set only after typing, so its length limit cannot cut what is already in the
    // edit.
    h.Combo("cbINNType")->setCurrentIndex(type);
    // The type's length stops typing only: what was typed stays.
    QCOMPARE(h.Text("edtINN"), inn);
    // chbWorkMode6 makes the press query OSU support first, which is the one call in Calls().
    h.Box("chbWorkMode6")->click();
    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    QCOMPARE(h.Boxes().Errors, QStringList({message}));
    // After the query the INN check refuses the press before any property is set or report begun.
    QCOMPARE(h.Calls(), QStringList({"FNGetOSUSupportStatus = 0"}));
}

void TestFNFiscalizationPage::osuQuestion_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("warning");
    // On the older profile the warning concerns the firmware even with status 0. On the network
    // profile it follows status 255, and status 0 raises no question.
    QTest::newRow("firmware without it: 55") << "fs-old" << 0
        << "Текущая прошивка ККТ \nне поддерживает следующие параметры: \n ККТ в обществ. питании,\n"
           " Опт. торговля с организациями и ИП,\n ККТ с торговым автоматом.\nПродолжить в любом случае?";
    QTest::newRow("storage without it: 255") << "fs-net" << 255
        << "ФН не поддерживает ОСУ.\nСледующие параметры не поддерживаются:\n ККТ в обществ. питании,\n"
           " Опт. торговля с организациями и ИП,\n ККТ с торговым автоматом.\nПродолжить в любом случае?";
    QTest::newRow("supported: no question") << "fs-net" << 0 << "";
}

void TestFNFiscalizationPage::osuQuestion()
{
    QFETCH(QString, profile);
    QFETCH(int, status);
    QFETCH(QString, warning);
    TFiscalizationPage h;
    Emulator().Reset(ModelProfile(profile));
    FillRequisites();
    // The status the emulated register returns to FNGetOSUSupportStatus.
    Emulator().DefaultRegister()->SetOSUSupportStatus(status);
    // Without the boxes no question and no query.
    QVERIFY(h.Press("Начать отчет о регистрации ККТ"));
    QCOMPARE(h.Calls(), QStringList({"FNBeginRegistrationReport = 0"}));
    QVERIFY(h.Boxes().Warnings.isEmpty());

    // Cancels the report just begun, so the next press can begin one again.
    QCOMPARE(Driver().FNCancelDocument(), 0);
    h.Box("chkWorkModeEx7")->click();
    // The warning's question is answered no.
    h.Boxes().ConfirmAnswer = false;
    QVERIFY(h.Press("Начать отчет о регистрации ККТ"));
    if (warning.isEmpty()) {
        QVERIFY(h.Boxes().Warnings.isEmpty());
        QCOMPARE(h.Calls(), QStringList({"FNGetOSUSupportStatus = 0", "FNBeginRegistrationReport = 0"}));
        return;
    }
    // Cancel: the query and nothing more.
    QCOMPARE(h.Boxes().Warnings, QStringList({warning}));
    QCOMPARE(h.Calls().size(), 1);
    // Only the call's name is checked here, not its result, which varies by profile.
    QVERIFY(h.Calls().first().startsWith(QStringLiteral("FNGetOSUSupportStatus = ")));
    // Answered yes, the same press goes on to begin the report.
    h.Boxes().ConfirmAnswer = true;
    QVERIFY(h.Press("Начать отчет о регистрации ККТ"));
    QCOMPARE(h.Calls().last(), "FNBeginRegistrationReport = 0");
}

void TestFNFiscalizationPage::zoneClearedByModesAndINNType()
{
    TFiscalizationPage h;
    QComboBox *zone = h.Combo("cbTimeZone");
    // The automat number edit stays disabled until chbWorkMode2 is ticked.
    QVERIFY(!h.Page()->findChild<QLineEdit *>(QStringLiteral("edtAutomatNumber"))->isEnabled());
    zone->setCurrentIndex(3);
    // Tax boxes leave the zone as it is. chbTax1 is bit 1, so TaxType becomes 2.
    h.Box("chbTax1")->click();
    QCOMPARE(zone->currentIndex(), 3);
    QCOMPARE(h.Text("edtTaxType"), "2");
    // chbWorkMode2 is bit 2, giving WorkMode 4, and ticking it clears the zone.
    h.Box("chbWorkMode2")->click();
    QCOMPARE(zone->currentIndex(), -1);
    QCOMPARE(h.Text("edtWorkMode"), "4");
    QVERIFY(h.Page()->findChild<QLineEdit *>(QStringLiteral("edtAutomatNumber"))->isEnabled());
    zone->setCurrentIndex(3);
    // chkWorkModeEx4 is bit 4, giving WorkModeEx 16, and it clears the zone as well.
    h.Box("chkWorkModeEx4")->click();
    QCOMPARE(zone->currentIndex(), -1);
    QCOMPARE(h.Text("edtWorkModeEx"), "16");
    zone->setCurrentIndex(3);
    // Changing the INN type also clears the zone.
    h.Combo("cbINNType")->setCurrentIndex(1);
    QCOMPARE(zone->currentIndex(), -1);
}

// The boxes ticked, the page stored, made anew and loaded as at the bench's next start: the codes
// show the loaded boxes, and the report is built with them.
void TestFNFiscalizationPage::codesFollowTheStoredBoxes_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("clickedAfterLoad");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("modesEx");
    // Each code is the sum of its boxes' bits. Here chbTax0+chbTax1 = 1+2 = 3, chbWorkMode3 = 8
    // and chkWorkModeEx0 = 1.
    QTest::newRow("all stored") << QStringList({"chbTax0", "chbTax1", "chbWorkMode3", "chkWorkModeEx0"})
                                << QStringList() << QStringList({"3", "8", "1"}) << "1";
    // chbWorkmode0+chbWorkMode3 = 1+8 = 9 and chkWorkModeEx2 = 4. chbTax1, clicked after the load,
    // makes TaxType 2.
    QTest::newRow("a tax box clicked after the load")
        << QStringList({"chbWorkmode0", "chbWorkMode3", "chkWorkModeEx2"}) << QStringList({"chbTax1"})
        << QStringList({"2", "9", "4"}) << "4";
}

void TestFNFiscalizationPage::codesFollowTheStoredBoxes()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, clickedAfterLoad);
    QFETCH(QStringList, codes);
    QFETCH(QString, modesEx);
    // The settings file lives in a temporary directory that is removed with it.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("Param.ini")), QSettings::IniFormat);
    {
        TFiscalizationPage ticked;
        ticked.SetText("edtKKTRegistrationNumber", RNM);
        for (const QString &box : stored)
            ticked.Box(box.toLatin1().constData())->click();
        SaveControlParams(ticked.Page()->objectName(), ticked.Page(), settings);
    }
    TFiscalizationPage h;
    Emulator().Reset(ModelProfile(QStringLiteral("fs-old")));
    FillRequisites();
    // Loading restores the boxes, and the test then checks that the code edits follow them rather
    // than their defaults.
    LoadControlParams(h.Page()->objectName(), h.Page(), settings);
    for (const QString &box : stored)
        QVERIFY(h.Box(box.toLatin1().constData())->isChecked());
    for (const QString &box : clickedAfterLoad)
        h.Box(box.toLatin1().constData())->click();
    QCOMPARE(QStringList({h.Text("edtTaxType"), h.Text("edtWorkMode"), h.Text("edtWorkModeEx")}), codes);

    QCOMPARE(Driver().FNBeginRegistrationReport(), 0);
    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    const QStringList record = h.Record();
    // Written() maps each set property name in the record to its value.
    const QMap<QString, QString> written = Written(record);
    QCOMPARE(written.value("TaxType"), codes[0]);
    QCOMPARE(written.value("WorkMode"), codes[1]);
    // The modes have no property of their own, so the test finds the field 21 write and reads the
    // value line right after it.
    const qsizetype modesField = record.indexOf("set FieldNumber := 21");
    QVERIFY(modesField > 0);
    QCOMPARE(record[modesField + 1], "set ValueOfFieldInteger := " + modesEx);
    QCOMPARE(h.Calls().constLast(), "FNBuildRegistrationReport = 0");
    QCOMPARE(h.Memo().mid(2, 1), QStringList({" Номер ФД                : 1"}));
}

void TestFNFiscalizationPage::reasonCodesDialogAndBounds()
{
    TFiscalizationPage h;
    QTemporaryDir dir;
    SetBenchSettingsFile(dir.filePath(QStringLiteral("bench.ini")));
    CreateBenchDialogs(h.Page());
    // The guard frees the dialogs and clears the settings file even when a failed check returns
    // early.
    const auto free = qScopeGuard([] {
        FreeBenchDialogs();
        SetBenchSettingsFile(QString());
    });
    h.SetText("edtReasonCodeEx", "2147483649");
    // Stands in for running the modal dialog. It rejects any dialog other than the reason codes
    // one with 0x80000001 (2147483649) loaded, and otherwise sets 0x80000004 and accepts.
    SetModalRunner([](QDialog *dialog) {
        auto *codes = qobject_cast<TfmReasonCodes *>(dialog);
        if (!codes || codes->GetCode() != 0x80000001u)
            return int(QDialog::Rejected);
        codes->SetCode(0x80000004u);
        return int(QDialog::Accepted);
    });
    QVERIFY(h.Press("..."));
    // 0x80000004 is 2147483652, which the field shows after the dialog is accepted.
    QCOMPARE(h.Text("edtReasonCodeEx"), "2147483652");

    // The 32-bit pattern and no more: a larger number is the field's error, never cut.
    h.SetText("edtReasonCodeEx", "4294967296");
    QVERIFY(h.Press("..."));
    // One error box for the field, and the dialog is not run.
    QCOMPARE(h.Boxes().Errors.size(), 1);
    QVERIFY(h.Boxes().Errors.first().contains(QStringLiteral("Коды причин изм. сведений о ККТ (ФФД 1.2)")));
    QCOMPARE(h.Text("edtReasonCodeEx"), "4294967296");
}

void TestFNFiscalizationPage::reasonCodesUpToThe32BitLimit_data()
{
    QTest::addColumn<QString>("typed");
    // The lines expected after the field 22 line, or none when the build is refused first.
    QTest::addColumn<QStringList>("fromTheReasons");  // the record from field 22 of the storage table on
    QTest::addColumn<QStringList>("errors");
    // 4294967295 is all 32 bits set, which written as a signed integer is −1.
    QTest::newRow("4294967295: every bit")
        << "4294967295" << QStringList{"set ValueOfFieldInteger := -1", "call WriteTable = 0"} + Build << QStringList{};
    QTest::newRow("4294967296: past 32 bits")
        << "4294967296" << QStringList{}
        << QStringList{"Некорректное значение в поле \"Коды причин изм. сведений о ККТ (ФФД 1.2)\"\r\n"
                       "\"4294967296\" не является целым числом от 0 до 4294967295"};
}

// The reasons are a 32-bit pattern: the largest goes into the storage table as it is, one more is the
// field's error before field 22 and the build.
void TestFNFiscalizationPage::reasonCodesUpToThe32BitLimit()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, fromTheReasons);
    QFETCH(QStringList, errors);
    TFiscalizationPage h;
    Emulator().Reset(ModelProfile(QStringLiteral("fs-old")));
    FillRequisites();
    // Format version 3, so on the older profile the page writes the reasons into field 22.
    Driver().WriteTableInt(17, 1, 17, 3);
    Driver().Timeout = 5000;
    QCOMPARE(Driver().FNBeginRegistrationReport(), 0);
    h.Box("chbTax0")->click();
    h.SetText("edtKKTRegistrationNumber", RNM);
    h.SetText("edtReasonCodeEx", typed);
    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    const QStringList record = h.Record();
    const qsizetype reasons = record.indexOf("set FieldNumber := 22");
    // With no field 22 write, indexOf gives −1 and the expected list is empty.
    QCOMPARE(reasons < 0 ? QStringList() : record.mid(reasons + 1), fromTheReasons);
    QCOMPARE(h.Boxes().Errors, errors);
}

void TestFNFiscalizationPage::resultsFillTheControls()
{
    TFiscalizationPage h;
    Emulator().Reset(ModelProfile(QStringLiteral("fs-old")));
    FillRequisites();
    // The operator's INN is kept in the storage table; the last result's short answer lacks it.
    QCOMPARE(Driver().FNBeginRegistrationReport(), 0);
    h.Box("chbTax0")->click();
    h.Box("chbWorkmode0")->click();
    h.Box("chkWorkModeEx1")->click();
    h.SetText("edtKKTRegistrationNumber", RNM);
    // Format version 4, so the reasons go into the storage table before the build.
    Driver().WriteTableInt(17, 1, 17, 4);
    h.SetText("edtReasonCodeEx", "2147483649");
    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    QCOMPARE(h.LastResult(), 0);

    // Every box is unchecked and both edits cleared, so only the results query can put the values
    // back.
    for (QCheckBox *box : h.Page()->findChildren<QCheckBox *>())
        box->setChecked(false);
    h.SetText("edtINN", QString());
    h.SetText("edtKKTRegistrationNumber", QString());
    QVERIFY(h.Press("Запрос итогов фискализации"));
    QCOMPARE(h.Text("edtINN"), "123456789012");
    QCOMPARE(h.Text("edtKKTRegistrationNumber"), RNM);
    // The codes come back as registered: chbTax0 gives 1, chbWorkmode0 gives 1 and chkWorkModeEx1
    // gives 2, and each box is ticked again.
    QCOMPARE(h.Text("edtTaxType"), "1");
    QVERIFY(h.Box("chbTax0")->isChecked());
    QCOMPARE(h.Text("edtWorkMode"), "1");
    QVERIFY(h.Box("chbWorkmode0")->isChecked());
    QCOMPARE(h.Text("edtWorkModeEx"), "2");
    QVERIFY(h.Box("chkWorkModeEx1")->isChecked());
    const QStringList memo = h.Memo();
    QCOMPARE(memo.mid(0, 4), QStringList({" Запрос итогов фискализации ФН", FiscalizationSeparator,
                                          " ИНН                     : 123456789012",
                                          " ИНН ОФД                 : 7704358518"}));
    QCOMPARE(memo.filter(QStringLiteral("Код причины")),
             QStringList({" Код причины перерегистрации: 0, ", " Код причины изменения сведений о ККТ: 0"}));
}

void TestFNFiscalizationPage::documentAndTag()
{
    TFiscalizationPage h;
    QCOMPARE(Driver().FNBeginRegistrationReport(), 0);
    h.Box("chbTax0")->click();
    h.SetText("edtKKTRegistrationNumber", RNM);
    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    QCOMPARE(h.LastResult(), 0);

    QVERIFY(h.Press("Запрос документа о регистрации"));
    // Document number 1 is the registration just built, whose memo showed "Номер ФД : 1".
    QCOMPARE(h.Record().mid(0, 4), QStringList({"set RequestDocumentType := 1", "set ShowTagNumber := True",
                                                "set RegistrationNumber := 1", "call FNGetDocumentAsString = 0"}));
    QVERIFY(h.MemoText().contains(QStringLiteral("123456789012")));

    h.SetText("edtTagNumber", "1018");
    QVERIFY(h.Press("Запрос тега документа о регистрации"));
    // Tag 1018, 12 bytes, the INN.
    QCOMPARE(h.Memo(), QStringList({"FA 03 0C 00 31 32 33 34 35 36 37 38 39 30 31 32 "}));
}

void TestFNFiscalizationPage::refusedRequestsLeaveTheMemoEmpty()
{
    TFiscalizationPage h;
    // Old memo text is seeded so the test can see the refused request clear it.
    h.SetMemo({"старый текст"});
    // No document 5 exists after a fresh start, so the request returns 8.
    h.SetText("edtRegistrationNumber", "5");
    QVERIFY(h.Press("Запрос документа о регистрации"));
    QVERIFY(h.Memo().isEmpty());
    QCOMPARE(h.LastResult(), 8);
    h.SetMemo({"старый текст"});
    QVERIFY(h.Press("Запрос тега документа о регистрации"));
    QVERIFY(h.Memo().isEmpty());
    // After both refusals the buttons are enabled again and no error box appears.
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestFNFiscalizationPage::wrongRegistrationNumberRefused()
{
    TFiscalizationPage h;
    QCOMPARE(Driver().FNBeginRegistrationReport(), 0);
    h.Box("chbTax0")->click();
    // A registration number that does not match the INN and factory number used by RNM.
    h.SetText("edtKKTRegistrationNumber", "0000000001045587");
    QVERIFY(h.Press("Сформировать отчет о регистрации ККТ"));
    // The build returns 9, shown only as the call's result and not as an error box.
    QCOMPARE(h.Calls().last(), "FNBuildRegistrationReport = 9");
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// Registers the class with the bench's runner. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
REGISTER_TEST(TestFNFiscalizationPage)
#include "tst_fmuFNFiscalization.moc"
