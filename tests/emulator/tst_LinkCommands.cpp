/*
 * Tests the emulated register's link as the driver sees it: writing Connected, FindDevice's search
 * over ports and rates, the three waits, the time an exchange costs, the emulator's uses, and
 * moving the register in the properties dialog. Every test starts from a reset emulator with the
 * emulated TTarvin registered. init swaps the sleep function for one that only appends each
 * requested pause to FSleeps, so waits finish at once and their exact lengths can be compared. The
 * rows trace those lengths: a look at a silent serial port costs a tenth of Timeout, and a pause
 * between looks is at most 100 ms.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Lets QFETCH carry a TEmulatorUse through a test column.
Q_DECLARE_METATYPE(TEmulatorUse)

namespace {

// What the register or the link is like when a wait begins.
enum TBefore { NothingBefore, ReceiptOpenBefore, SilentSerialPort, SilentTcpAddress };

// Each wait is wrapped as a TCall so a data row can pick which one the test runs under the same
// timeout checks.
const TCall WaitConnection = [](TTarvin &d) { return d.WaitConnection(); };
const TCall WaitForPrinting = [](TTarvin &d) { return d.WaitForPrinting(); };
const TCall WaitForCheckClose = [](TTarvin &d) { return d.WaitForCheckClose(); };

// Leaves a receipt open on the default register. The register is made fiscal, and a session and a
// receipt are opened through a driver that then goes out of scope. The open receipt stays for
// later drivers to find.
void OpenReceipt()
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    QCOMPARE(driver.OpenSession(), 0);
    QCOMPARE(driver.OpenCheck(), 0);
}

} // namespace

// The driver's link: Connected, the search for a register, the waits, the time an exchange takes, and
// where the programs' register is plugged in.
class TestLinkCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writingConnectedConnectsAsConnectDoes_data();
    void writingConnectedConnectsAsConnectDoes();
    void findDeviceLeavesThePortAndRateItFoundARegisterAt_data();
    void findDeviceLeavesThePortAndRateItFoundARegisterAt();
    void findDeviceWithNoRegisterLeavesTheSettings();
    void waitsEndAtOnceOrAfterConnectionTimeout_data();
    void waitsEndAtOnceOrAfterConnectionTimeout();
    void waitForCheckCloseEndsWhenAnotherControlClosesTheReceipt();
    void exchangeTakesTheTimeOfItsBytesAtTheLinksRate_data();
    void exchangeTakesTheTimeOfItsBytesAtTheLinksRate();
    void useSwitchesRecordingAndExchangeTime_data();
    void useSwitchesRecordingAndExchangeTime();
    void dialogMovesTheProgramsRegisterAndKeepsItThere();

private:
    // Every pause asked for through the sleep function, in order. init empties it, so each row
    // compares only its own pauses.
    QList<int> FSleeps;
};

void TestLinkCommands::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    FSleeps.clear();
    SetSleepFunction([this](int milliseconds) { FSleeps << milliseconds; });
}

void TestLinkCommands::cleanup()
{
    // Drops the capturing function so no later test appends to FSleeps through it.
    SetSleepFunction({});
}

void TestLinkCommands::writingConnectedConnectsAsConnectDoes_data()
{
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<bool>("connected");  // written
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description");

    // COM2 has nobody, so writing true there fails with -1 just as Connect does. The false row
    // connects first, then drops the link by writing.
    QTest::newRow("true: the register answers") << 1 << true << 0 << "Ошибок нет";
    QTest::newRow("true: nobody on the port") << 2 << true << -1 << "Нет связи";
    QTest::newRow("false: disconnected") << 1 << false << 0 << "Ошибок нет";
}

void TestLinkCommands::writingConnectedConnectsAsConnectDoes()
{
    QFETCH(int, comNumber);
    QFETCH(bool, connected);
    QFETCH(int, result);
    QFETCH(QString, description);
    TTarvin driver;
    driver.ComNumber = comNumber;
    QVERIFY(!driver.Connected());
    // Connect runs first so the false row has a live link to drop. For the true rows its result is
    // the one the later write must reproduce.
    QCOMPARE(driver.Connect(), connected ? result : 0);
    // The recorder is emptied so that the property write is the first recorded line.
    Emulator().Recorder().Clear();
    driver.Connected = connected;
    QCOMPARE(Emulator().Recorder().Lines().first(), connected ? "c1 set Connected := True" : "c1 set Connected := False");
    QCOMPARE(driver.ResultCode(), result);
    QCOMPARE(driver.ResultCodeDescription(), description);
    // Connected reads true only after a successful write of true. For example, in the second row
    // the write is true but the result is -1, so it reads false.
    QCOMPARE(driver.Connected(), connected && result == 0);
}

void TestLinkCommands::findDeviceLeavesThePortAndRateItFoundARegisterAt_data()
{
    QTest::addColumn<int>("moveTo");    // COM port the programs' register is moved to; 0 it stays
    QTest::addColumn<int>("moveRate");
    QTest::addColumn<int>("lockedByOther");  // a port another control holds; 0 none
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("silences");  // attempts nobody answered, a tenth of Timeout each

    // Ten rates are tried per port from the lowest. COM1 at rate 6 means six silent rates. COM2 at
    // rate 2 means all ten on COM1 plus two. With COM1 held by another control it is skipped
    // without a wait, giving ten on COM2 and four on COM3, where a register with its own serial
    // answers.
    QTest::newRow("where it always was") << 0 << 0 << 0 << 1 << 6 << "" << 6;
    QTest::newRow("moved to COM2 at 9600") << 2 << 2 << 0 << 2 << 2 << "" << 12;
    QTest::newRow("its port held by another control") << 0 << 0 << 1 << 3 << 4 << "0000000000054321" << 14;
}

// The ports in the system's order, each at every rate from the lowest, until a register answers.
void TestLinkCommands::findDeviceLeavesThePortAndRateItFoundARegisterAt()
{
    QFETCH(int, moveTo);
    QFETCH(int, moveRate);
    QFETCH(int, lockedByOther);
    QFETCH(int, comNumber);
    QFETCH(int, baudRate);
    QFETCH(QString, serial);
    QFETCH(int, silences);
    QString problem;
    if (moveTo)
        QVERIFY(Emulator().World().MoveRegister(*Emulator().DefaultRegister(), moveTo, moveRate, problem));
    TTarvin other;
    other.ComNumber = lockedByOther;
    // The other control holds the port during the search, so FindDevice must pass it over.
    if (lockedByOther)
        QCOMPARE(other.LockPort(), 0);
    TTarvin driver;
    QCOMPARE(driver.FindDevice(), 0);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Ошибок нет"));
    QCOMPARE(driver.ComNumber(), comNumber);
    QCOMPARE(driver.BaudRate(), baudRate);
    // Each silent attempt waits a tenth of the default Timeout, 10 ms, so the list is silences
    // copies of 10.
    QCOMPARE(FSleeps, QList<int>(silences, 10));
    QCOMPARE(driver.GetECRStatus(), 0);
    QCOMPARE(driver.SerialNumber(), serial);
}

void TestLinkCommands::findDeviceWithNoRegisterLeavesTheSettings()
{
    // The world is cleared and given two empty ports, so the search tries every rate on both and
    // finds nothing.
    Emulator().World().Clear();
    for (int port : {1, 2})
        Emulator().World().AddPort(port, {QStringLiteral("Последовательный порт (COM%1)").arg(port), std::nullopt});
    TTarvin driver;
    driver.ComNumber = 7;
    driver.BaudRate = 3;
    driver.Timeout = 50;
    QCOMPARE(driver.FindDevice(), -1);
    QCOMPARE(driver.ResultCodeDescription(), QStringLiteral("Нет связи"));
    QCOMPARE(driver.ComNumber(), 7);
    QCOMPARE(driver.BaudRate(), 3);
    // Two ports at ten rates each, with a tenth of Timeout 50 per attempt, give twenty waits of 5
    // ms. ComNumber 7 and BaudRate 3 are left as they were.
    QCOMPARE(FSleeps, QList<int>(20, 5));
}

void TestLinkCommands::waitsEndAtOnceOrAfterConnectionTimeout_data()
{
    QTest::addColumn<TCall>("wait");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QList<int>>("sleeps");

    const QString none = QStringLiteral("Ошибок нет");
    const QString noLink = QStringLiteral("Нет связи");
    // When the condition already holds, the wait returns without a single pause.
    QTest::newRow("connection: the register answers") << WaitConnection << int(NothingBefore) << 0 << none << QList<int>{};
    QTest::newRow("printing: the printer prints at once") << WaitForPrinting << int(NothingBefore) << 0 << none << QList<int>{};
    QTest::newRow("receipt close: none open") << WaitForCheckClose << int(NothingBefore) << 0 << none << QList<int>{};
    // Each look at a silent serial port waits a tenth of Timeout itself, and counts.
    QTest::newRow("connection: a silent serial port")
        << WaitConnection << int(SilentSerialPort) << -1 << noLink << QList<int>{10, 100, 10, 100, 10, 20, 10};
    QTest::newRow("connection: nobody at the TCP address")
        << WaitConnection << int(SilentTcpAddress) << -1 << noLink << QList<int>{100, 100, 50};
    QTest::newRow("receipt close: the receipt stays open")
        << WaitForCheckClose << int(ReceiptOpenBefore) << 74 << "Открыт чек - операция невозможна" << QList<int>{100, 100, 50};
    // A close wait gives up after the first silent look instead of waiting out ConnectionTimeout.
    QTest::newRow("receipt close: no register to ask") << WaitForCheckClose << int(SilentSerialPort) << -1 << noLink
                                                       << QList<int>{10};
}

void TestLinkCommands::waitsEndAtOnceOrAfterConnectionTimeout()
{
    QFETCH(TCall, wait);
    QFETCH(int, before);
    QFETCH(int, result);
    QFETCH(QString, description);
    QFETCH(QList<int>, sleeps);
    if (before == ReceiptOpenBefore)
        OpenReceipt();
    TTarvin driver;
    // With 250 the pauses end on a partial step: two of 100 and one of 50.
    driver.ConnectionTimeout = 250;
    if (before == SilentSerialPort)
        driver.ComNumber = 2;
    if (before == SilentTcpAddress) {
        // ConnectionType 6 is the TCP link in these rows, and nobody answers at 127.0.0.2.
        driver.ConnectionType = 6;
        driver.IPAddress = QStringLiteral("127.0.0.2");
    }
    QCOMPARE(wait(driver), result);
    QCOMPARE(driver.ResultCodeDescription(), description);
    QCOMPARE(FSleeps, sleeps);
}

// The register is locked for each look only: another program's control closes the receipt meanwhile.
void TestLinkCommands::waitForCheckCloseEndsWhenAnotherControlClosesTheReceipt()
{
    OpenReceipt();
    TTarvin cashier;
    // The replacement sleep closes the receipt through the second control during the second pause.
    // This works only if the driver does not hold the register while it pauses.
    SetSleepFunction([this, &cashier](int milliseconds) {
        FSleeps << milliseconds;
        if (FSleeps.size() == 2)
            QCOMPARE(cashier.CancelCheck(), 0);
    });
    TTarvin driver;
    QCOMPARE(driver.WaitForCheckClose(), 0);
    // There are three looks: the receipt is open at the first two and closed at the third, with a
    // pause of 100 before each of the last two.
    QCOMPARE(FSleeps, QList<int>({100, 100}));
}

void TestLinkCommands::exchangeTakesTheTimeOfItsBytesAtTheLinksRate_data()
{
    QTest::addColumn<bool>("timed");
    QTest::addColumn<int>("connectionType");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<QList<int>>("sleeps");

    // The short status: 8 bytes out, 5 back, 10 bits a byte, whole milliseconds.
    QTest::newRow("off") << false << 0 << 6 << QList<int>{};
    // 8 + 5 bytes at 10 bits is 130 bits. At 115200 bit/s that is about 1.13 ms, rounded up to 2.
    // At 9600 it is about 13.5, giving 14, and at 2400 about 54.2, giving 55.
    QTest::newRow("115200 bit/s") << true << 0 << 6 << QList<int>{2};
    QTest::newRow("9600 bit/s") << true << 0 << 2 << QList<int>{14};
    QTest::newRow("2400 bit/s") << true << 0 << 0 << QList<int>{55};
    // Over TCP the rate does not count, and the exchange costs one millisecond.
    QTest::newRow("TCP: a millisecond") << true << 6 << 6 << QList<int>{1};
}

void TestLinkCommands::exchangeTakesTheTimeOfItsBytesAtTheLinksRate()
{
    QFETCH(bool, timed);
    QFETCH(int, connectionType);
    QFETCH(int, baudRate);
    QFETCH(QList<int>, sleeps);
    QString problem;
    // The register is moved to COM1 at the row's rate, so the driver, set to the same rate,
    // reaches it.
    QVERIFY(Emulator().World().MoveRegister(*Emulator().DefaultRegister(), 1, baudRate, problem));
    Emulator().SetTimedExchanges(timed);
    TTarvin driver;
    driver.ConnectionType = connectionType;
    driver.BaudRate = baudRate;
    QCOMPARE(driver.GetShortECRStatus(), 0);
    // The two dumps plus 2 come to 3 × 13, which ties what the driver shows to the 13 bytes that
    // were timed.
    QCOMPARE(driver.ECRInput().size() + driver.ECROutput().size() + 2, 3 * 13);
    QCOMPARE(FSleeps, sleeps);
    FSleeps.clear();
    // Disconnect sends nothing to the register, so it adds no pause.
    QCOMPARE(driver.Disconnect(), 0);  // the driver's own: nothing exchanged
    QCOMPARE(FSleeps, QList<int>{});
}

void TestLinkCommands::useSwitchesRecordingAndExchangeTime_data()
{
    QTest::addColumn<TEmulatorUse>("use");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<bool>("timed");

    // In tests every call is recorded and takes no time. The programs take time without recording,
    // and benchmarks do neither.
    QTest::newRow("tests") << TEmulatorUse::Tests << true << false;
    QTest::newRow("the programs") << TEmulatorUse::Programs << false << true;
    QTest::newRow("benchmarks") << TEmulatorUse::Benchmarks << false << false;
}

void TestLinkCommands::useSwitchesRecordingAndExchangeTime()
{
    QFETCH(TEmulatorUse, use);
    QFETCH(bool, recorded);
    QFETCH(bool, timed);
    Emulator().UseFor(use);
    TTarvin driver;
    QCOMPARE(driver.GetShortECRStatus(), 0);
    QCOMPARE(Emulator().Recorder().Lines().isEmpty(), !recorded);
    QCOMPARE(FSleeps.isEmpty(), !timed);
    // Reset returns to the test settings, with recording on and timing off, whatever use was set
    // before.
    Emulator().Reset();
    QVERIFY(Emulator().Recorder().Enabled());
    QVERIFY(!Emulator().TimedExchanges());
}

// The engineer plugs the register into another port at another rate; the driver finds it there, and
// so does the next start of either program. A port with another register is refused.
void TestLinkCommands::dialogMovesTheProgramsRegisterAndKeepsItThere()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    // The register's state is tied to this file, so what the dialog changes is written there and
    // read back after the reset.
    UseSavedRegister(file);
    // Message boxes are captured instead of shown, split into errors and information.
    TFakeMessageBoxes boxes;
    TfmEmulatorProperties dialog;
    auto *port = dialog.findChild<QComboBox *>(QStringLiteral("cbRegisterPort"));
    auto *rate = dialog.findChild<QComboBox *>(QStringLiteral("cbRegisterBaudRate"));
    auto *move = dialog.findChild<QPushButton *>(QStringLiteral("btnMoveRegister"));
    // Before any move the dialog shows where the register sits after Reset.
    QCOMPARE(port->currentText(), QStringLiteral("COM1"));
    QCOMPARE(rate->currentText(), QStringLiteral("115200"));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("btnTape")));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("btnReplaceFN")));

    // COM3 already holds another register, so this move is refused with one error.
    port->setCurrentText(QStringLiteral("COM3"));
    move->click();
    QCOMPARE(boxes.Errors, QStringList({"К порту COM3 подключена другая ККТ"}));
    port->setCurrentText(QStringLiteral("COM2"));
    rate->setCurrentText(QStringLiteral("9600"));
    move->click();
    QCOMPARE(boxes.Informations, QStringList({"Свойства эмулятора ККТ: ККТ подключена к COM2, скорость 9600"}));

    // Reset and reload stand for the next start of a program.
    Emulator().Reset();
    UseSavedRegister(file);
    TTarvin driver;
    // The driver still looks on its default port, now empty, so the status fails. FindDevice then
    // finds COM2 at rate 2, the 9600 chosen in the dialog.
    QCOMPARE(driver.GetECRStatus(), -1);
    QCOMPARE(driver.FindDevice(), 0);
    QCOMPARE(driver.ComNumber(), 2);
    QCOMPARE(driver.BaudRate(), 2);
    // The restart raises no new error; the only one is still the refused COM3 move.
    QCOMPARE(boxes.Errors.size(), 1);
}

REGISTER_TEST(TestLinkCommands)
#include "tst_LinkCommands.moc"
