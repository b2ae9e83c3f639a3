/*
 * Runs the wizard's driver routines against an emulated register and compares the exact sequence
 * of property sets, calls, table writes and tags they produce. Before each test, init registers
 * the emulator and resets it to the newer table layout with a fixed serial number. It then creates
 * the global driver, clears the recorder and swaps sleeping for a recorder of requested pauses;
 * cleanup undoes both. Start can be called again inside a test to switch layout, and it clears the
 * recorder after driver creation, so only the routine under test is compared. Data-driven tests
 * cover table number translation, version writes and the whole registration sequence for both
 * layouts, each registration kind and each version. The rest cover error, busy-retry and cancel
 * handling.
 */
#include "Clock.h"
#include "RegParams.h"
#include "TestRegistry.h"
#include "WizardRegister.h"
#include "wizard/untDriver.h"

#include <QRegularExpression>
#include <QTest>

namespace WR = WizardRegister;

// The wizard's driver control, its table and tag routines and the registration routine.
class TestWizardDriver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createdOnceWithTheExchangeSuspended();
    void routinesBeforeCreationRaise();
    void driverCheckNamesCodeAndDescription();
    void tableNumber_data();
    void tableNumber();
    void readDefaultsOnlyForAMissingTable();
    void writeFieldFollowsTheFieldType_data();
    void writeFieldFollowsTheFieldType();
    void writeFFDVersion_data();
    void writeFFDVersion();
    void failedLayoutReadMeansTheOlderLayout();
    void fiscalize_data();
    void fiscalize();
    void versionBoundWrites_data();
    void versionBoundWrites();
    void errorAtATagCancelsTheDocument();
    void busyThenSuccess();
    void busyPastTheBoundFails();
    void errorInATableWriteOpensNoDocument();

private:
    void Start(const TModelProfile &profile);

    // Pauses the code under test asks for, in milliseconds, collected by the sleep function set in
    // init. The retry tests expect it to stay empty.
    QList<int> FSleeps;
};

namespace {

// Builds a complete parameter set in which only the registration kind and version vary. Texts,
// Registration, CashierTag and the expected writes in the data functions repeat these exact
// values, so changing one here means changing those strings too.
TRegParams Params(bool firstTime, bool newFN, int ffd)
{
    TRegParams p;
    p.FirstTime = firstTime;
    p.NewFN = newFN;
    p.FFD = ffd;
    p.OFDEnabled = true;
    p.INN = QStringLiteral("1234567894");
    p.RNM = QStringLiteral("0000000001056534");  // issued for this INN and factory number 0000000000012345
    p.User = QStringLiteral("ООО Ромашка");
    p.Cashier = QStringLiteral("Иванов");
    p.Address = QStringLiteral("Москва, Ленина, 1");
    p.OFDName = QStringLiteral("ОФД-Я");
    p.OFDUrl = QStringLiteral("ofd.ru");
    p.OFDINN = QStringLiteral("7704358518");
    p.TaxOfficeURL = QStringLiteral("nalog.gov.ru");
    p.PayPlace = QStringLiteral("Магазин");
    p.SenderEmail = QStringLiteral("shop@mail.ru");
    p.TaxSystem = 0x03;
    p.Agent = 0x05;
    p.WorkMode = 0x04;  // automatic mode
    p.WorkModeEx = 0x10;
    p.AutomatNumber = QStringLiteral("A-17");
    p.ReasonCode = 3;
    p.ReasonCodesEx = 0x80000001u;
    p.OFDServer = QStringLiteral("ofd.example");
    p.OFDPort = 7777;
    p.CashierINN = QStringLiteral("500100732259");
    p.ServerKM = QStringLiteral("km.example");
    p.PortKM = 7790;
    return p;
}

// Expected writes of the nine text parameters to row 1 of the given table, fields 7 through 15 in
// the order listed. For example, Texts(18) starts with 18.1.7 and ends with 18.1.15. The values
// must match those set in Params.
QStringList Texts(int table)
{
    QStringList lines;
    const char *values[] = {"ООО Ромашка", "Иванов",  "Москва, Ленина, 1", "ОФД-Я",       "ofd.ru",
                            "7704358518",  "nalog.gov.ru", "Магазин",         "shop@mail.ru"};
    int field = 7;
    for (const char *value : values)
        lines << QStringLiteral("write %1.1.%2 := \"%3\"").arg(table).arg(field++).arg(QString::fromUtf8(value));
    return lines;
}

// What the report part sends after its begin: the driver properties, the wait and the build.
QStringList Registration(int reasonCode, const char *build)
{
    // Only the reason code and the build routine vary between rows. The INN, registration number,
    // tax type 3 and work mode 4 come straight from Params.
    return {"set INN := \"1234567894\"", "set KKTRegistrationNumber := \"0000000001056534\"", "set TaxType := 3",
            "set WorkMode := 4", QStringLiteral("set RegistrationReasonCode := %1").arg(reasonCode),
            "call WaitForPrinting", QStringLiteral("call ") + QLatin1String(build)};
}

// The marker the error test searches for, to cut the protocol at the start of the report.
const QString BeginReport = QStringLiteral("call FNBeginRegistrationReport");
const QString CashierTag = QStringLiteral("tag 1203 := \"500100732259\"");

} // namespace

// The emulator is reset first. The serial number is set before the driver is created and must
// match the one the registration number in Params was issued for. The recorder is cleared last, so
// the driver's creation calls never reach a test's comparison.
void TestWizardDriver::Start(const TModelProfile &profile)
{
    Emulator().Reset(profile);
    Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
    CreateGlobalDriver();
    Emulator().Recorder().Clear();
}

void TestWizardDriver::init()
{
    // Done before Start, which creates the global driver.
    RegisterEmulatedTarvin();
    Start(WR::NewLayout());
    FSleeps.clear();
    // Sleeps are recorded instead of taken, so retries cost no time and the tests can check that
    // no pause was asked for.
    SetSleepFunction([this](int ms) { FSleeps << ms; });
}

void TestWizardDriver::cleanup()
{
    // Drops the lambda, which captures this test object, before the driver is freed.
    SetSleepFunction({});
    FreeGlobalDriver();
}

void TestWizardDriver::createdOnceWithTheExchangeSuspended()
{
    // Frees the driver created in init and resets without clearing the recorder, so the creation
    // calls themselves are recorded this time.
    FreeGlobalDriver();
    Emulator().Reset(WR::NewLayout());
    CreateGlobalDriver();
    // A second creation must issue no further calls. The recorder shows only the one property set
    // by the first creation.
    CreateGlobalDriver();
    QCOMPARE(Emulator().Recorder().Lines(), QStringList({"c1 set OFDExchangeSuspended := True"}));
    QVERIFY(GlobalDriver().OFDExchangeSuspended());
}

void TestWizardDriver::routinesBeforeCreationRaise()
{
    FreeGlobalDriver();
    // With no driver, both a table read and fiscalization throw Exception.
    QVERIFY_THROWS_EXCEPTION(Exception, DriverReadTableInt(1, 1, 1));
    QVERIFY_THROWS_EXCEPTION(Exception, Fiscalize(Params(true, false, 4), false));
}

void TestWizardDriver::driverCheckNamesCodeAndDescription()
{
    // A zero result raises nothing.
    DriverCheck(0);
    // The next Beep answers with code 80 and a text. DriverCheck must build a message carrying
    // both.
    Emulator().Script().QueueResults(TTarvinMethod::Beep, {{80, QStringLiteral("Идет печать")}});
    try {
        DriverCheck(GlobalDriver().Beep());
        QFAIL("no error raised");
    } catch (const Exception &e) {
        QCOMPARE(e.Message, QStringLiteral("Ошибка 80, Идет печать"));
    }
}

void TestWizardDriver::tableNumber_data()
{
    QTest::addColumn<bool>("newLayout");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("number");
    // In the older layout, tables 18, 19 and 24 sit under other numbers (26, 21 and 25), while 17
    // keeps its own.
    QTest::newRow("old 18") << false << 18 << 26;
    QTest::newRow("old 19") << false << 19 << 21;
    QTest::newRow("old 24") << false << 24 << 25;
    QTest::newRow("old 17 unchanged") << false << 17 << 17;
    // In the newer layout, 18 keeps its number and 24 becomes 16.
    QTest::newRow("new 18") << true << 18 << 18;
    QTest::newRow("new 24: the automat's table of the newer layout") << true << 24 << 16;
    QTest::newRow("new 10 unchanged") << true << 10 << 10;
}

void TestWizardDriver::tableNumber()
{
    QFETCH(bool, newLayout);
    QFETCH(int, table);
    QFETCH(int, number);
    Start(newLayout ? WR::NewLayout() : WR::OldLayout());
    QCOMPARE(DriverTableNumber(table), number);
    // Asked on every access: a model may change under the wizard.
    QCOMPARE(DriverTableNumber(table), number);
    // Each lookup that changes the number, and each lookup of 18 even when it does not change,
    // asks the model once, so two lookups give two calls. Other unchanged numbers ask nothing.
    const int reads = int(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).size());
    QCOMPARE(reads, table == number && table != 18 ? 0 : 2);
}

void TestWizardDriver::readDefaultsOnlyForAMissingTable()
{
    // Table 99 does not exist. The Def reads return 0 or an empty string, while the plain reads
    // throw.
    QCOMPARE(DriverReadTableIntDef(99, 1, 1), 0);
    QCOMPARE(DriverReadTableStrDef(99, 1, 1), QString());
    QVERIFY_THROWS_EXCEPTION(Exception, DriverReadTableInt(99, 1, 1));
    QVERIFY_THROWS_EXCEPTION(Exception, DriverReadTableStr(99, 1, 1));
    // A field past the table's end is another error (51): raised by the default reads too.
    QVERIFY_THROWS_EXCEPTION(Exception, DriverReadTableIntDef(10, 1, 99));
    // The three-argument write lands in row 1, as the read of 13.1.22 returning 7 shows. A Def
    // read of an existing field gives the stored value, not the default.
    DriverWriteTableInt(13, 22, 7);
    QCOMPARE(DriverReadTableIntDef(13, 1, 22), 7);
}

void TestWizardDriver::writeFieldFollowsTheFieldType_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("written");
    // Table 19 field 2 holds a number and table 16 field 1 holds text, so the same 42 must go
    // through the matching property.
    QTest::newRow("number field") << 19 << 2 << "c1 set ValueOfFieldInteger := 42";
    QTest::newRow("text field") << 16 << 1 << "c1 set ValueOfFieldString := \"42\"";
}

void TestWizardDriver::writeFieldFollowsTheFieldType()
{
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(QString, written);
    DriverWriteTableField(table, 1, field, 42);
    QVERIFY(Emulator().Recorder().Lines(TCallRecorder::TKind::Write).contains(written));
    // Whichever property the write used, reading the field back as text gives "42".
    QCOMPARE(DriverReadTableStr(table, 1, field), QStringLiteral("42"));
}

void TestWizardDriver::writeFFDVersion_data()
{
    QTest::addColumn<bool>("newLayout");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("writes");
    // The newer layout writes a single field, 10.1.29, storing code 1 as 0. The older layout
    // writes 17.1.17 and, except for code 0, also writes 2 to 17.1.3.
    QTest::newRow("new, 1.0 new is written as 0") << true << 1 << QStringList{"write 10.1.29 := 0"};
    QTest::newRow("new, 1.2") << true << 4 << QStringList{"write 10.1.29 := 4"};
    QTest::newRow("old, 1.0 beta leaves field 3") << false << 0 << QStringList{"write 17.1.17 := 0"};
    QTest::newRow("old, 1.05") << false << 2 << QStringList{"write 17.1.17 := 2", "write 17.1.3 := 2"};
}

void TestWizardDriver::writeFFDVersion()
{
    QFETCH(bool, newLayout);
    QFETCH(int, code);
    QFETCH(QStringList, writes);
    Start(newLayout ? WR::NewLayout() : WR::OldLayout());
    WriteFFDVersion(code);
    QCOMPARE(WR::Protocol(), writes);
    QCOMPARE(ReadFFDVersion(), newLayout ? 0 : code);  // the newer layout reads another field
}

void TestWizardDriver::failedLayoutReadMeansTheOlderLayout()
{
    // The first read succeeds on the emulator's newer layout.
    QVERIFY(ReadTableLayoutParam());
    // The value of parameter 28 is still there from the read before.
    Emulator().Script().QueueResults(TTarvinMethod::ReadModelParamValue, {{-1, {}}});
    QVERIFY(!ReadTableLayoutParam());
}

void TestWizardDriver::fiscalize_data()
{
    QTest::addColumn<bool>("newLayout");
    QTest::addColumn<bool>("firstTime");
    QTest::addColumn<bool>("newFN");
    QTest::addColumn<int>("ffd");
    QTest::addColumn<QStringList>("protocol");

    // Both layouts start by setting the timeout. Only the newer layout then writes 1 to 10.1.32,
    // before the version.
    const QString timeout = QStringLiteral("set Timeout := 10000");
    const QStringList newHead = {timeout, "write 10.1.32 := 1"};
    const QStringList newModes = {"write 13.1.21 := 16", "write 16.1.1 := \"A-17\"", "write 19.1.1 := \"ofd.example\"",
                                  "write 19.1.2 := 7777"};
    const QStringList newKM = {"write 19.1.5 := \"km.example\"", "write 19.1.6 := 7790"};
    // Only the older layout's 1.05 rows write the agent value 5, to field 16 of table 26. The
    // newer layout sends it as tag 1057 after the cashier tag instead.
    const QStringList oldModes105 = {"write 26.1.16 := 5", "write 26.1.21 := 16", "write 25.1.1 := \"A-17\"",
                                     "write 21.1.1 := \"ofd.example\"", "write 21.1.2 := 7777"};
    // Version 1.2 drops the agent write and adds the marking server's address and port in fields 5
    // and 6.
    const QStringList oldModes12 = {"write 26.1.21 := 16", "write 25.1.1 := \"A-17\"",
                                    "write 21.1.1 := \"ofd.example\"", "write 21.1.2 := 7777",
                                    "write 21.1.5 := \"km.example\"", "write 21.1.6 := 7790"};
    const QString agentTag = QStringLiteral("tag 1057 := 5");
    // Bit 31 and bit 0 as the same 32-bit pattern.
    const QString newReasons = QStringLiteral("write 13.1.22 := -2147483647");
    const QString oldReasons = QStringLiteral("write 26.1.22 := -2147483647");
    const char *reg = "FNBuildRegistrationReport";
    const char *rereg = "FNBuildReregistrationReport";

    // ReportTypeInt is 0 for a first registration, 2 for a re-registration and 1 for a new fiscal
    // storage. The reason code passed on is 1 only for a new storage and 3 otherwise.
    QTest::newRow("new, first, 1.05")
        << true << true << false << 2
        << newHead + QStringList{"write 10.1.29 := 2"} + Texts(18) + newModes
               + QStringList{"set ReportTypeInt := 0", BeginReport, CashierTag, agentTag} + Registration(3, reg);
    QTest::newRow("new, first, 1.2")
        << true << true << false << 4
        << newHead + QStringList{"write 10.1.29 := 4"} + Texts(18) + newModes + newKM
               + QStringList{"set ReportTypeInt := 0", BeginReport, CashierTag} + Registration(3, reg);
    QTest::newRow("new, re-registration, 1.05")
        << true << false << false << 2
        << newHead + QStringList{"write 10.1.29 := 2"} + Texts(18) + newModes
               + QStringList{"set ReportTypeInt := 2", BeginReport, CashierTag, agentTag} + Registration(3, rereg);
    // Extended reasons are written only for 1.2 rows that are not a first registration, always
    // right after the cashier tag.
    QTest::newRow("new, re-registration, 1.2")
        << true << false << false << 4
        << newHead + QStringList{"write 10.1.29 := 4"} + Texts(18) + newModes + newKM
               + QStringList{"set ReportTypeInt := 2", BeginReport, CashierTag, newReasons} + Registration(3, rereg);
    QTest::newRow("new, new FN, 1.05")
        << true << false << true << 2
        << newHead + QStringList{"write 10.1.29 := 2"} + Texts(18) + newModes
               + QStringList{"set ReportTypeInt := 1", BeginReport, CashierTag, agentTag} + Registration(1, rereg);
    QTest::newRow("new, new FN, 1.2")
        << true << false << true << 4
        << newHead + QStringList{"write 10.1.29 := 4"} + Texts(18) + newModes + newKM
               + QStringList{"set ReportTypeInt := 1", BeginReport, CashierTag, newReasons} + Registration(1, rereg);

    // The older layout writes the version to 17.1.17 and then 2 to 17.1.3 for both versions
    // tested.
    const QStringList old105 = {timeout, "write 17.1.17 := 2", "write 17.1.3 := 2"};
    const QStringList old12 = {timeout, "write 17.1.17 := 4", "write 17.1.3 := 2"};
    QTest::newRow("old, first, 1.05")
        << false << true << false << 2
        << old105 + Texts(26) + oldModes105 + QStringList{"set ReportTypeInt := 0", BeginReport, CashierTag}
               + Registration(3, reg);
    QTest::newRow("old, first, 1.2")
        << false << true << false << 4
        << old12 + Texts(26) + oldModes12 + QStringList{"set ReportTypeInt := 0", BeginReport, CashierTag}
               + Registration(3, reg);
    QTest::newRow("old, re-registration, 1.05")
        << false << false << false << 2
        << old105 + Texts(26) + oldModes105 + QStringList{"set ReportTypeInt := 2", BeginReport, CashierTag}
               + Registration(3, rereg);
    QTest::newRow("old, re-registration, 1.2")
        << false << false << false << 4
        << old12 + Texts(26) + oldModes12
               + QStringList{"set ReportTypeInt := 2", BeginReport, CashierTag, oldReasons} + Registration(3, rereg);
    // The older layout makes the registration report for a new fiscal storage.
    QTest::newRow("old, new FN, 1.05")
        << false << false << true << 2
        << old105 + Texts(26) + oldModes105 + QStringList{"set ReportTypeInt := 1", BeginReport, CashierTag}
               + Registration(1, reg);
    QTest::newRow("old, new FN, 1.2")
        << false << false << true << 4
        << old12 + Texts(26) + oldModes12
               + QStringList{"set ReportTypeInt := 1", BeginReport, CashierTag, oldReasons} + Registration(1, reg);
}

void TestWizardDriver::fiscalize()
{
    QFETCH(bool, newLayout);
    QFETCH(bool, firstTime);
    QFETCH(bool, newFN);
    QFETCH(int, ffd);
    QFETCH(QStringList, protocol);
    Start(newLayout ? WR::NewLayout() : WR::OldLayout());
    // A re-registration changes a register already registered; with a new fiscal storage the older
    // layout registers that storage afresh. (The emulator takes the newer layout's re-registration
    // report only from a storage in fiscal mode.)
    if (!firstTime && !(newFN && !newLayout))
        Emulator().DefaultRegister()->State().FNLifeState = TRegisterState::LifeFiscal;
    // The second argument is false in every call in this file.
    Fiscalize(Params(firstTime, newFN, ffd), false);
    QCOMPARE(WR::Protocol(), protocol);
    // Exactly one registration is recorded, carrying the number from Params and the automat number
    // written to the layout's table.
    QCOMPARE(Emulator().DefaultRegister()->State().Registrations, 1);
    QCOMPARE(Emulator().DefaultRegister()->State().RegistrationNumber, QStringLiteral("0000000001056534"));
    QCOMPARE(Emulator().DefaultRegister()->State().RegistrationHistory.last().AutomatNumber, QStringLiteral("A-17"));
}

void TestWizardDriver::versionBoundWrites_data()
{
    QTest::addColumn<bool>("newLayout");
    QTest::addColumn<int>("ffd");
    QTest::addColumn<QStringList>("writes");
    // Every version a registration can take: the client firm's 1.0 beta, 1.0, 1.05 and 1.1, the pages' 1.05 and 1.2.
    const QString reasons = QStringLiteral(".1.22 := -2147483647");
    const QStringList newKM = {"write 19.1.5 := \"km.example\"", "write 19.1.6 := 7790"};
    const QStringList oldKM = {"write 21.1.5 := \"km.example\"", "write 21.1.6 := 7790"};
    // In the newer layout, 1.0 beta and 1.0 both come out as 0 and write nothing else bound to a
    // version.
    QTest::newRow("new, 1.0 beta") << true << FFD10Beta << QStringList{"write 10.1.29 := 0"};
    QTest::newRow("new, 1.0") << true << FFD10New << QStringList{"write 10.1.29 := 0"};
    QTest::newRow("new, 1.05") << true << FFD105 << QStringList{"write 10.1.29 := 2", "tag 1057 := 5"};
    QTest::newRow("new, 1.1") << true << FFD11 << QStringList{"write 10.1.29 := 3", "write 13" + reasons};
    QTest::newRow("new, 1.2") << true << FFD12 << QStringList{"write 10.1.29 := 4"} + newKM + QStringList{"write 13" + reasons};
    QTest::newRow("old, 1.0 beta") << false << FFD10Beta << QStringList{"write 17.1.17 := 0"};
    // In the older layout, only 1.0 beta skips the write to 17.1.3.
    QTest::newRow("old, 1.0") << false << FFD10New << QStringList{"write 17.1.17 := 1", "write 17.1.3 := 2"};
    QTest::newRow("old, 1.05") << false << FFD105
                               << QStringList{"write 17.1.17 := 2", "write 17.1.3 := 2", "write 26.1.16 := 5"};
    QTest::newRow("old, 1.1") << false << FFD11
                              << QStringList{"write 17.1.17 := 3", "write 17.1.3 := 2", "write 26" + reasons};
    QTest::newRow("old, 1.2") << false << FFD12
                              << QStringList{"write 17.1.17 := 4", "write 17.1.3 := 2"} + oldKM + QStringList{"write 26" + reasons};
}

// A re-registration writes the fields of its version and none of another's: the version, 1.0's field 3,
// the agent signs of 1.05 (a tag in the newer layout), the marking server of 1.2 and the extended
// reasons from 1.1 on. Each is looked for at both layouts' addresses, the model's numbers of 18 and 19.
void TestWizardDriver::versionBoundWrites()
{
    QFETCH(bool, newLayout);
    QFETCH(int, ffd);
    QFETCH(QStringList, writes);
    Start(newLayout ? WR::NewLayout() : WR::OldLayout());
    // Every row is a re-registration, so the storage is put in fiscal mode first, as the emulator
    // needs for the newer layout's report.
    Emulator().DefaultRegister()->State().FNLifeState = TRegisterState::LifeFiscal;
    Fiscalize(Params(false, false, ffd), false);
    // Matches only the version-bound writes: the version fields, 17.1.3, fields 16 and 22 of
    // tables 18 and 26, 13.1.22, fields 5 and 6 of tables 19 and 21, and tag 1057. Filtering keeps
    // the protocol's order.
    static const QRegularExpression bound(QStringLiteral(
        "^(write (10\\.1\\.29|17\\.1\\.(17|3)|(18|26)\\.1\\.(16|22)|13\\.1\\.22|(19|21)\\.1\\.[56]) |tag 1057 )"));
    QCOMPARE(WR::Protocol().filter(bound), writes);
}

void TestWizardDriver::errorAtATagCancelsTheDocument()
{
    // The first tag sent fails with code 9. From the report's begin on, the protocol must hold
    // only that failed tag and a cancel.
    Emulator().Script().QueueResults(TTarvinMethod::FNSendTag, {{9, QStringLiteral("Неверные параметры")}});
    QVERIFY_THROWS_EXCEPTION(Exception, Fiscalize(Params(true, false, 4), false));
    const QStringList protocol = WR::Protocol();
    QCOMPARE(protocol.mid(protocol.indexOf(BeginReport)),
             QStringList({BeginReport, CashierTag + " = 9", "call FNCancelDocument"}));
    // After the cancel no document is open, so a second full run must go through.
    QVERIFY(!Emulator().DefaultRegister()->Document().IsOpen());
    try {
        Fiscalize(Params(true, false, 4), false);
    } catch (const Exception &) {
        QFAIL("the cancelled document stood in the way of the next try");
    }
}

void TestWizardDriver::busyThenSuccess()
{
    // The first two builds answer 80 and 75 and the third succeeds, so both codes are retried
    // until success.
    Emulator().Script().QueueResults(TTarvinMethod::FNBuildRegistrationReport, {{80, {}}, {75, {}}});
    Fiscalize(Params(true, false, 4), false);
    const QStringList protocol = WR::Protocol();
    QCOMPARE(protocol.mid(protocol.size() - 3),
             QStringList({"call FNBuildRegistrationReport = 80", "call FNBuildRegistrationReport = 75",
                          "call FNBuildRegistrationReport"}));
    // Tried again at once: the register's answer is the only pause.
    QCOMPARE(FSleeps, QList<int>());
}

void TestWizardDriver::busyPastTheBoundFails()
{
    // A thousand busy answers are queued. The test expects retries to stop before they are all
    // used.
    QList<TEmulatorScript::TResult> busy;
    for (int i = 0; i < 1000; ++i)
        busy << TEmulatorScript::TResult{80, QStringLiteral("Идет печать")};
    Emulator().Script().QueueResults(TTarvinMethod::FNBeginRegistrationReport, busy);
    try {
        Fiscalize(Params(true, false, 4), false);
        QFAIL("no error raised");
    } catch (const Exception &e) {
        QCOMPARE(e.Message, QStringLiteral("Ошибка 80, Идет печать"));
    }
    const QStringList calls = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
    const qsizetype tries = calls.count(QStringLiteral("c1 call FNBeginRegistrationReport = 80"));
    // Retries must have happened yet stopped short of the queue's end. The count is printed on
    // failure.
    QVERIFY2(tries > 1 && tries < 1000, qPrintable(QString::number(tries)));
    QCOMPARE(FSleeps, QList<int>());
    // A failed begin still ends with a cancel of the document.
    QCOMPARE(calls.last(), QStringLiteral("c1 call FNCancelDocument = 0"));
}

void TestWizardDriver::errorInATableWriteOpensNoDocument()
{
    // The first two table writes succeed and the third fails with 51, before any report is begun.
    Emulator().Script().QueueResults(TTarvinMethod::WriteTable, {{0, {}}, {0, {}}, {51, {}}});
    QVERIFY_THROWS_EXCEPTION(Exception, Fiscalize(Params(true, false, 4), false));
    const QStringList calls = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
    // There is no report begin and no cancel, because the failure stops fiscalization before a
    // document exists.
    QVERIFY(!calls.contains(QStringLiteral("c1 call FNBeginRegistrationReport = 0")));
    QVERIFY(!calls.contains(QStringLiteral("c1 call FNCancelDocument = 0")));
}

REGISTER_TEST(TestWizardDriver)
#include "tst_untDriver.moc"
