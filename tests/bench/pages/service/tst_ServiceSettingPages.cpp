/*
 * Drives the one-call setting pages of the service folder through TPageHarness against the
 * emulated register. It checks the recorded property writes and calls, the result codes the
 * emulator answers, and what the fields and the register's state show afterwards. Table rows cover
 * the plain buttons. Separate tests cover the authorization key field, a password that does not
 * parse, the point position and the drawer seen through a status read, clearing with a shift open,
 * and which fields SaveControlParams and LoadControlParams keep.
 */
#include "Emulator.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "bench/core/untUtil.h"

#include <QSettings>
#include <QTemporaryDir>

#include <QTest>

namespace {

using M = TTarvinMethod;

// The register as a page leaves it.
TRegisterState &State()
{
    // Tests preset this state before a press, or read it after one, without going through the
    // driver.
    return Emulator().DefaultRegister()->State();
}

} // namespace

// The one-call pages of "Сервис": "Программирование", "Обнуление", "Денежный ящик", "Авторизация",
// "Перезагрузка". None checks its result: a refusal reaches the info panel only.
class TestServiceSettingPages : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void keyStaysOnScreenUntilTaken_data();
    void keyStaysOnScreenUntilTaken();
    void scPasswordThatIsNoNumberSendsNothing();
    void pointPositionShowsInTheStatus();
    void drawerOpenShowsInTheStatus();
    void clearingIsRefusedWithAShiftOpen();
    void secretsAreNotStored();
};

void TestServiceSettingPages::buttons_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<TPress>("press");
    // Each row names the page, the button caption, the expected record of writes and calls with
    // their results, and, last, the fields typed before the press.
    const auto row = [](const char *name, const char *page, const TPress &press) {
        QTest::newRow(name) << QString::fromUtf8(page) << press;
    };
    row("serial", "Программирование",
        {"Записать", {"set SerialNumber := \"0012345\"", "call SetSerialNumber = 0"}, "",
         {{"edtSerialNumber", "0012345"}}});
    // The serial number is written even with a letter in it, and the call refuses it with 51.
    row("serial letters", "Программирование",
        {"Записать", {"set SerialNumber := \"12A\"", "call SetSerialNumber = 51"}, "", {{"edtSerialNumber", "12A"}}});
    // The combo's "0" is written as False and its "2" as True.
    row("point 0", "Программирование",
        {"Установить положение точки", {"set PointPosition := False", "call SetPointPosition = 0"}, "",
         {{"cbPointPosition", "0"}}});
    row("point 2", "Программирование",
        {"Установить положение точки", {"set PointPosition := True", "call SetPointPosition = 0"}, "",
         {{"cbPointPosition", "2"}}});
    row("sc password", "Программирование",
        {"Установить пароль ЦТО", {"set SCPassword := 0", "set NewSCPassword := 12345678", "call SetSCPassword = 0"},
         "", {{"edtSCPassword", "0"}, {"edtNewSCPassword", "12345678"}}});
    // The wrong current password, 7, is written along with the new one, and the call refuses with
    // 79.
    row("sc password wrong", "Программирование",
        {"Установить пароль ЦТО", {"set SCPassword := 7", "set NewSCPassword := 1", "call SetSCPassword = 79"}, "",
         {{"edtSCPassword", "7"}, {"edtNewSCPassword", "1"}}});
    row("reset settings", "Обнуление", {"Технологическое обнуление", {"call ResetSettings = 0"}, ""});
    row("reset summary", "Обнуление", {"Общее гашение", {"call ResetSummary = 0"}, ""});
    row("eeprom", "Обнуление", {"Инициализировать EEPROM", {"call InitEEPROM = 55"}, ""});
    row("drawer 0", "Денежный ящик",
        {"Открыть денежный ящик", {"set DrawerNumber := 0", "call OpenDrawer = 0"}, "", {{"seDrawer", "0"}}});
    // Drawer 0 is accepted, but drawer 5 is refused with 51.
    row("drawer 5", "Денежный ящик",
        {"Открыть денежный ящик", {"set DrawerNumber := 5", "call OpenDrawer = 51"}, "", {{"seDrawer", "5"}}});
    row("reset key", "Авторизация", {"Сбросить ключ авторизации", {"call ResetAuthKey = 0"}, ""});
    row("reboot", "Перезагрузка", {"Перезагрузить ККТ", {"call RebootKKT = 0"}, ""});
}

void TestServiceSettingPages::buttons()
{
    QFETCH(QString, page);
    QFETCH(TPress, press);
    TPageHarness h(ServicePageGroups(), page);
    h.Verify(press);
}

// Written, rewritten: the field is cleared only when the register took the key.
void TestServiceSettingPages::keyStaysOnScreenUntilTaken_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    const QString key = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    QTest::newRow("write") << QString() << "Записать ключ авторизации" << key << 0;
    // Writing is refused with 88 when the register already holds a key; rewriting is refused with
    // 88 when it holds none.
    QTest::newRow("write over a key") << key << "Записать ключ авторизации" << key << 88;
    // Text that is not hex is still sent as typed, and the call refuses it with 51.
    QTest::newRow("write bad hex") << QString() << "Записать ключ авторизации" << "00 11 zz" << 51;
    QTest::newRow("rewrite") << key << "Перезаписать ключ авторизации" << "FF" + key.mid(2) << 0;
    QTest::newRow("rewrite without a key") << QString() << "Перезаписать ключ авторизации" << key << 88;
}

void TestServiceSettingPages::keyStaysOnScreenUntilTaken()
{
    QFETCH(QString, existing);
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(int, result);
    TPageHarness h(ServicePageGroups(), QStringLiteral("Авторизация"));
    State().AuthKey = existing;
    h.SetText(QStringLiteral("edtAuthKey"), typed);
    QVERIFY(h.Press(caption));
    // The typed text goes out unchanged as the first recorded line, whatever the result.
    QCOMPARE(h.Record().value(0), QStringLiteral("set AuthKey := \"%1\"").arg(typed));
    QCOMPARE(h.LastResult(), result);
    // Only a result of 0 clears the field and replaces the stored key; any refusal leaves both as
    // they were.
    QCOMPARE(h.Text(QStringLiteral("edtAuthKey")), result == 0 ? QString() : typed);
    QCOMPARE(State().AuthKey, result == 0 ? typed : existing);
}

void TestServiceSettingPages::scPasswordThatIsNoNumberSendsNothing()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Программирование"));
    h.SetText(QStringLiteral("edtSCPassword"), QStringLiteral("0"));
    // "12a" is not a number, so nothing is written or called, one error box is shown and the
    // buttons are enabled again.
    h.SetText(QStringLiteral("edtNewSCPassword"), QStringLiteral("12a"));
    QVERIFY(h.Press(QStringLiteral("Установить пароль ЦТО")));
    QCOMPARE(h.Record(), QStringList());
    QCOMPARE(h.Boxes().Errors.size(), 1);
    QVERIFY(h.ButtonsEnabled());
}

// Amounts follow the point from the status read and from the next link on; the reset brings two decimals back.
void TestServiceSettingPages::pointPositionShowsInTheStatus()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Программирование"));
    QCOMPARE(Driver().Connect(), 0);
    h.SetText(QStringLiteral("cbPointPosition"), QStringLiteral("0"));
    QVERIFY(h.Press(QStringLiteral("Установить положение точки")));
    QCOMPARE(Driver().GetShortECRStatus(), 0);
    QCOMPARE(Driver().AmountToStr(Currency::FromInt(12)), QStringLiteral("12"));
    QCOMPARE(Driver().Disconnect(), 0);
    // Turning the driver's property on before reconnecting does not bring the decimals back: 12
    // still shows as 12.
    Driver().PointPosition = true;
    QCOMPARE(Driver().Connect(), 0);
    QCOMPARE(Driver().AmountToStr(Currency::FromInt(12)), QStringLiteral("12"));
    // Only after ResetSettings and a new status read does 12 show as 12,00.
    QCOMPARE(Driver().ResetSettings(), 0);
    QCOMPARE(Driver().GetShortECRStatus(), 0);
    QCOMPARE(Driver().AmountToStr(Currency::FromInt(12)), QStringLiteral("12,00"));
}

void TestServiceSettingPages::drawerOpenShowsInTheStatus()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Денежный ящик"));
    // A status read before the press shows the drawer closed, so the later true comes from the
    // press.
    QCOMPARE(Driver().GetShortECRStatus(), 0);
    QVERIFY(!Driver().IsDrawerOpen());
    h.SetText(QStringLiteral("seDrawer"), QStringLiteral("1"));
    QVERIFY(h.Press(QStringLiteral("Открыть денежный ящик")));
    QCOMPARE(Driver().GetShortECRStatus(), 0);
    QVERIFY(Driver().IsDrawerOpen());
}

void TestServiceSettingPages::clearingIsRefusedWithAShiftOpen()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("Обнуление"));
    State().SessionOpen = true;
    // Slot 241 gets a nonzero sum so that the test can see whether clearing took place.
    State().CashRegisters[241] = Currency::FromInt(5);
    QVERIFY(h.Press(QStringLiteral("Общее гашение")));
    // With the shift open, clearing is refused with 88 and the sum stays.
    QCOMPARE(h.LastResult(), 88);
    QCOMPARE(State().CashRegisters.value(241), Currency::FromInt(5));
    State().SessionOpen = false;
    QVERIFY(h.Press(QStringLiteral("Общее гашение")));
    QCOMPARE(h.LastResult(), 0);
    // With the shift closed, clearing succeeds and empties every cash register.
    QVERIFY(State().CashRegisters.isEmpty());
}

// Typed, saved, the page made anew and loaded: the secrets come back as a new page starts them (empty,
// "0" for the inspector's password), the rest as typed.
void TestServiceSettingPages::secretsAreNotStored()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("Param.ini")), QSettings::IniFormat);
    struct TCase
    {
        QString Page;
        QStringList Secrets;
        QStringList Kept;
    };
    // Each case names a page, the fields that must not be stored and the fields that must come
    // back.
    const TCase cases[] = {{"Программирование", {"edtSCPassword", "edtNewSCPassword"}, {"edtSerialNumber"}},
                           {"Авторизация", {"edtAuthKey"}, {}},
                           {"НИ", {"edtNewPasswordTI"}, {"edtRNM", "edtINN"}}};
    for (const TCase &c : cases) {
        {
            TPageHarness typed(ServicePageGroups(), c.Page);
            for (const QString &name : c.Secrets + c.Kept)
                typed.SetText(name, QStringLiteral("1234"));
            // Settings are saved under the page's object name and loaded below under the same
            // name.
            SaveControlParams(typed.Page()->objectName(), typed.Page(), settings);
        }
        TPageHarness loaded(ServicePageGroups(), c.Page);
        // The secrets' starting texts are read before loading, because after loading they must
        // still hold exactly these.
        QStringList started;
        for (const QString &name : c.Secrets)
            started << loaded.Text(name);
        LoadControlParams(loaded.Page()->objectName(), loaded.Page(), settings);
        for (qsizetype i = 0; i < c.Secrets.size(); ++i)
            QCOMPARE(loaded.Text(c.Secrets[i]), started[i]);
        for (const QString &name : c.Kept)
            QCOMPARE(loaded.Text(name), QStringLiteral("1234"));
    }
}

REGISTER_TEST(TestServiceSettingPages)

#include "tst_ServiceSettingPages.moc"
