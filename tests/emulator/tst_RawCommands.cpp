/*
 * Sends hand-made command frames through the driver's ExchangeBytes, with BinaryConversion set to
 * 1, and compares the hex answer and result code for each emulated model. Command builds a request
 * from a method's code bytes, so rows need not spell those bytes out. init pins the clock, resets
 * the emulator and registers the emulated driver, and cleanup drops the pinned clock. Rows that
 * need another model reset the emulator with that model's profile before sending.
 */
#include "BinUtils.h"
#include "Clock.h"
#include "CommandCodes.h"
#include "EmulatedRegister.h"
#include "DocumentText.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

using M = TTarvinMethod;

// The command bytes of a method, in hex, followed by `rest`.
QString Command(M method, const char *rest = "")
{
    // The method's code bytes are turned to hex so that rest can follow them after one blank.
    const QString code = BytesToHex(CommandCode(method));
    // An empty rest adds no trailing blank, so Command(M::FNGetStatus) is the bare code with no
    // password bytes.
    return *rest ? code + QLatin1Char(' ') + QLatin1String(rest) : code;
}

} // namespace

// Raw commands sent through ExchangeBytes: each model answers the commands it knows from what it
// holds, and refuses the rest as a register refuses an unknown command.
class TestRawCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachModelAnswersItsCommands_data();
    void eachModelAnswersItsCommands();
    void statusFlagsFollowTheRegister_data();
    void statusFlagsFollowTheRegister();
    void lastDocumentDateMovesToTheClock();
    void passwordsFollowThePasswordsTable();
};

void TestRawCommands::init()
{
    // Pinning the time makes rows whose answers depend on the clock give the same bytes on every
    // run.
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 30, 15)); });
    // The reset comes before RegisterEmulatedTarvin, so the driver is registered against the
    // freshly reset emulator.
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

// The passwords table is the register's own: a password written there names its row's operator, and the
// one it replaced names nobody.
void TestRawCommands::passwordsFollowThePasswordsTable()
{
    TTarvin driver;
    driver.TableNumber = 2;
    driver.RowNumber = 5;
    driver.FieldNumber = 1;
    driver.ValueOfFieldInteger = 1234;
    // The password goes in through the driver's table method first; the raw command below only
    // reads its effect.
    QCOMPARE(driver.WriteTable(), 0);
    driver.BinaryConversion = 1;
    // The request carries 1234 as four bytes, lowest first (0x04D2 gives D2 04 00 00), and the
    // answer's last byte 05 is row 5, the operator that password now names.
    driver.TransferBytes = QStringLiteral("13 D2 04 00 00");
    QCOMPARE(driver.ExchangeBytes(), 0);
    QCOMPARE(driver.TransferBytes(), QStringLiteral("13 00 05"));
    // The password bytes 05 00 00 00 are refused with 79, and the answer carries that code as its
    // second byte, 0x4F.
    driver.TransferBytes = QStringLiteral("13 05 00 00 00");
    QCOMPARE(driver.ExchangeBytes(), 79);
    QCOMPARE(driver.TransferBytes(), QStringLiteral("13 4F"));
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Неверный пароль"));
}

void TestRawCommands::cleanup()
{
    // An empty function puts the real clock back, so later tests do not see the pinned time.
    SetNowFunction({});
}

void TestRawCommands::eachModelAnswersItsCommands_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("result");
    // On success the answer is the command bytes, 00 and the data. On a refusal it is the command
    // bytes and the code in hex, for example 51 as 33 and 55 as 37.
    QTest::addColumn<QString>("answer");  // TransferBytes afterwards
    // This is false only for requests the driver refuses before exchanging anything.
    QTest::addColumn<bool>("sent");

    // The bare code with no password lets the storage rows show both 55 on fm and 51 for a missing
    // password.
    const QString storageStatus = Command(M::FNGetStatus);
    // The third answer byte echoes 1E, the operator the password 1E 00 00 00 names; the cashier
    // row below echoes 01 the same way.
    QTest::newRow("short status") << "fs-net" << "10 1E 00 00 00" << 0 << "10 00 1E 92 06 04 00 00 00 00 00" << true;
    QTest::newRow("long status") << "fs-net" << Command(M::GetECRStatus, "1E 00 00 00") << 0
                                 << "26 00 1E 44 34 81 56 01 06 1A 01 01 00 92 06 04 00 00 01 06 1A 0C 1E 0F "
                                    "00 00 00 00 00 00 00 00 00 00 00 00"
                                 << true;
    QTest::newRow("device type") << "fm" << "FC" << 0 << "FC 00 00 00 01 02 06 00 DD CC D3 CB DF D2 CE D0 2D CA 20 30 33"
                                 << true;
    QTest::newRow("beep") << "fs-old" << "13 1E 00 00 00" << 0 << "13 00 1E" << true;
    QTest::newRow("link settings: RS-232") << "fs-net" << Command(M::GetExchangeParam, "1E 00 00 00 00") << 0
                                           << "27 00 06 64 00 00 00" << true;
    QTest::newRow("link settings: the model has no TCP socket") << "fm" << Command(M::GetExchangeParam, "1E 00 00 00 80")
                                                                << 51 << "27 33" << true;
    QTest::newRow("link settings: no link named") << "fs-net" << Command(M::GetExchangeParam, "1E 00 00 00") << 51 << "27 33"
                                                  << true;
    QTest::newRow("table 1, row 1, field 4") << "fs-net" << Command(M::ReadTable, "1E 00 00 00 01 01 00 04") << 0
                                             << "46 00 02" << true;
    QTest::newRow("table 2, row 30, field 2: the text in the register's code page")
        << "fs-net" << Command(M::ReadTable, "1E 00 00 00 02 1E 00 02") << 0
        << "46 00 D1 E8 F1 F2 E5 EC ED FB E9 20 E0 E4 EC E8 ED E8 F1 F2 F0 E0 F2 EE F0" << true;
    // 93 comes back as 5D, the answer's second byte.
    QTest::newRow("a table the model lacks") << "fm" << Command(M::ReadTable, "1E 00 00 00 12 01 00 01") << 93 << "46 5D"
                                             << true;
    QTest::newRow("font 2") << "fs-old" << Command(M::GetFontMetrics, "1E 00 00 00 02") << 0 << "9D 00 B0 01 18 2D 03"
                            << true;
    QTest::newRow("storage status") << "fs-new" << Command(M::FNGetStatus, "1E 00 00 00") << 0
                                    << "FF 21 00 01 00 00 00 00 1A 06 01 0C 1E 39 39 39 39 30 37 38 39 30 30 30 31 32 33 34 35 "
                                       "00 00 00 00"
                                    << true;
    QTest::newRow("storage number") << "fs-old" << Command(M::FNGetSerial, "1E 00 00 00") << 0
                                    << "FF 22 00 39 39 39 39 30 37 38 39 30 30 30 31 32 33 34 35" << true;
    QTest::newRow("storage's last day") << "fs-net" << Command(M::FNGetExpirationTime, "1E 00 00 00") << 0 << "FF 23 00 1D 06 01" << true;
    QTest::newRow("a fiscal memory has no storage") << "fm" << storageStatus << 55 << "FF 21 37" << true;
    QTest::newRow("key update") << "fs-new" << "FF 70 1E 00 00 00" << 0 << "FF 70 00 01" << true;
    QTest::newRow("key update: older storage firmware") << "fs-old" << "FF 70 1E 00 00 00" << 55 << "FF 70 37" << true;
    QTest::newRow("key update: a fiscal memory") << "fm" << "FF 70" << 55 << "FF 70 37" << true;
    QTest::newRow("firmware-update mode") << "fs-net" << "FE ED 00 00 00 00" << 0 << "FE ED 00" << true;
    // The same command with two sets of access bytes. The first set is refused with 79, and the
    // second set gets past the check and fails with 8 because nothing has been issued yet.
    QTest::newRow("last document's date: a wrong access code") << "fs-new" << "FE E2 00 00 00 00" << 79 << "FE E2 4F"
                                                               << true;
    QTest::newRow("last document's date: no document yet") << "fs-new" << "FE E2 5A A5 C3 3C" << 8 << "FE E2 08"
                                                           << true;
    QTest::newRow("last document's date: a fiscal memory") << "fm" << "FE E2 5A A5 C3 3C" << 55 << "FE E2 37" << true;
    QTest::newRow("100 Mbit") << "fs-net" << "FE 0E 01 01 00 00" << 0 << "FE 0E 00" << true;
    QTest::newRow("100 Mbit: another port") << "fs-net" << "FE 0E 02 01 00 00" << 51 << "FE 0E 33" << true;
    QTest::newRow("100 Mbit: no Ethernet port") << "fs-new" << "FE 0E 01 01 00 00" << 55 << "FE 0E 37" << true;
    QTest::newRow("upgrade board's version") << "fs-net" << "FE EB 00 00 00 00" << 0
                                             << "FE EB 00 55 42 2D 32 20 31 2E 30 37 20 20 20 20 20 20 20" << true;
    QTest::newRow("upgrade board's version: no board") << "fs-old" << "FE EB 00 00 00 00" << 55 << "FE EB 37" << true;
    // Unknown commands, including FF without its second byte, answer 55 with their own bytes
    // echoed, not 51.
    QTest::newRow("the FE group's unknown command") << "fs-net" << "FE 99" << 55 << "FE 99 37" << true;
    QTest::newRow("a command no model knows") << "fs-net" << "00" << 55 << "00 37" << true;
    QTest::newRow("16 as any other") << "fs-net" << "16" << 55 << "16 37" << true;
    QTest::newRow("the FF group without its second byte") << "fs-net" << "FF" << 55 << "FF 37" << true;
    QTest::newRow("status with a cashier's password: the cashier's number") << "fs-net" << "10 01 00 00 00" << 0
                                                                           << "10 00 01 92 06 04 00 00 00 00 00" << true;
    QTest::newRow("beep with the senior cashier's password") << "fs-old" << "13 1D 00 00 00" << 0 << "13 00 1D" << true;
    QTest::newRow("status with a password no operator has") << "fs-net" << "10 FF FF FF FF" << 79 << "10 4F" << true;
    QTest::newRow("long status with a wrong password") << "fm" << Command(M::GetECRStatus, "1F 00 00 00") << 79
                                                       << Command(M::GetECRStatus, "4F")
                                                       << true;
    QTest::newRow("storage number with a wrong password") << "fs-net" << Command(M::FNGetSerial, "00 00 00 00") << 79
                                                          << "FF 22 4F" << true;
    // A missing or three-byte password is answered with 51 rather than 79, so the length is judged
    // before the password.
    QTest::newRow("status without its password") << "fs-net" << "10" << 51 << "10 33" << true;
    QTest::newRow("status with three bytes of password") << "fs-net" << "10 1E 00 00" << 51 << "10 33" << true;
    QTest::newRow("storage status without its password") << "fs-net" << storageStatus << 51 << "FF 21 33" << true;
    // -13 is the driver's own hex error: TransferBytes keeps the request, and nothing is
    // exchanged.
    QTest::newRow("a letter that is no hex digit") << "fs-net" << "1G" << -13 << "1G" << false;
    QTest::newRow("junk after a blank") << "fs-net" << "10 zz" << -13 << "10 zz" << false;
    // A blank request gives 51 without reaching the register.
    QTest::newRow("nothing to send") << "fs-net" << " " << 51 << " " << false;
}

void TestRawCommands::eachModelAnswersItsCommands()
{
    QFETCH(QString, model);
    QFETCH(QString, request);
    QFETCH(int, result);
    QFETCH(QString, answer);
    QFETCH(bool, sent);
    // Each row switches the emulator to its model before the driver is made.
    Emulator().Reset(ModelProfile(model));
    TTarvin driver;
    driver.BinaryConversion = 1;
    driver.TransferBytes = request;
    QCOMPARE(driver.ExchangeBytes(), result);
    QCOMPARE(driver.TransferBytes(), answer);
    // ECRInput and ECROutput are empty exactly when nothing was sent, which separates driver-side
    // failures from refusals by the register.
    QCOMPARE(driver.ECRInput().isEmpty(), !sent);
    QCOMPARE(driver.ECROutput().isEmpty(), !sent);
    // The description is checked only for -13, where no answer byte exists to carry the code.
    if (result == -13)
        QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Ошибка преобразования HEX-строки в байты"));
}

// The raw status reports the flags the status methods report: the point and an open drawer.
void TestRawCommands::statusFlagsFollowTheRegister_data()
{
    QTest::addColumn<bool>("twoDecimals");
    QTest::addColumn<int>("openDrawer");  // -1: none
    QTest::addColumn<QString>("answer");
    // The three answers differ only in two bytes: 92 against 82 for the point (a 0x10 difference)
    // and 06 against 0E for drawer 1 (a 0x08 difference).
    QTest::newRow("as from the factory") << true << -1 << "10 00 1E 92 06 04 00 00 00 00 00";
    QTest::newRow("no decimals") << false << -1 << "10 00 1E 82 06 04 00 00 00 00 00";
    QTest::newRow("drawer 1 open") << true << 1 << "10 00 1E 92 0E 04 00 00 00 00 00";
}

void TestRawCommands::statusFlagsFollowTheRegister()
{
    QFETCH(bool, twoDecimals);
    QFETCH(int, openDrawer);
    QFETCH(QString, answer);
    // This is the default model's register as left by init.
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    device.State().PointPosition = twoDecimals;
    if (openDrawer >= 0)
        device.OpenDrawer(openDrawer);
    TTarvin driver;
    driver.BinaryConversion = 1;
    // The same status request as the "short status" row, so only the flag bytes change.
    driver.TransferBytes = QStringLiteral("10 1E 00 00 00");
    QCOMPARE(driver.ExchangeBytes(), 0);
    QCOMPARE(driver.TransferBytes(), answer);
}

// A shift opened with the clock set half a year ahead, the clock put back: the access code moves the
// shift's opening report to the clock, and every read of it agrees: its date, the date in its tags and
// its text, and the shift's 24 hours, which now count from the new date.
void TestRawCommands::lastDocumentDateMovesToTheClock()
{
    // This test needs the fs-new model, so it resets again and then registers the driver as init
    // does.
    Emulator().Reset(ModelProfile(QStringLiteral("fs-new")));
    RegisterEmulatedTarvin();
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    MakeRegisterFiscal(device);
    const QDateTime ahead(QDate(2027, 1, 1), QTime(9, 0));
    // The shift is opened while the clock reads 1 January 2027, so its opening report carries that
    // date.
    SetNowFunction([ahead] { return ahead; });
    TTarvin driver;
    QCOMPARE(driver.OpenSession(), 0);
    // The sign is taken before the move and must survive it unchanged.
    const quint32 sign = device.State().Archive.last().FiscalSign;
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 30, 15));
    // The clock goes back to the time init pins.
    SetNowFunction([now] { return now; });
    driver.BinaryConversion = 1;
    driver.TransferBytes = QStringLiteral("FE E2 5A A5 C3 3C");
    // Success here means the access bytes were accepted and the last archived document was
    // redated.
    QCOMPARE(driver.ExchangeBytes(), 0);

    // The opening report is still the last archived document, since nothing has been issued after
    // it.
    const TArchivedDocument moved = device.State().Archive.last();
    QCOMPARE(moved.DateTime, now);
    QCOMPARE(moved.FiscalSign, sign);
    // Ordinary driver methods follow, so binary conversion is turned off again.
    driver.BinaryConversion = 0;
    driver.DocumentNumber = moved.Number;
    QCOMPARE(driver.FNFindDocument(), 0);
    QCOMPARE(QDateTime(driver.Date().Date(), driver.Time().Time()), now);
    QCOMPARE(driver.FNRequestFiscalDocumentTLV(), 0);
    QByteArray date;
    // The loop stops at tag 1012 or when reading fails. If 1012 is never met, date stays empty and
    // the comparison below fails.
    while (date.isEmpty() && driver.FNReadFiscalDocumentTLV() == 0)
        if (driver.TagNumber() == 1012)
            date = QByteArray::fromHex(driver.TLVDataHex().toLatin1());
    QCOMPARE(date, TFiscalTag::OfTime(1012, now).ToTLV());
    // The printed text must keep no trace of the year it was first dated with.
    QVERIFY(!DocumentLines(moved, device.State().FNSerial, false).join('\n').contains(QStringLiteral("2027")));
    // One second past 24 hours from the new date: counted from 2027, the shift would still look
    // young.
    SetNowFunction([now] { return now.addSecs(24 * 3600 + 1); });
    QCOMPARE(driver.GetECRStatus(), 0);
    QCOMPARE(driver.ECRModeDescription(), QStringLiteral("Открытая смена, 24 часа кончились"));
}

REGISTER_TEST(TestRawCommands)
#include "tst_RawCommands.moc"
