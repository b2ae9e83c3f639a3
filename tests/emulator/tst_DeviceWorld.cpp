/*
 * Tests the emulated machine that the controls run on: its listed ports, the two registers it
 * holds, port locks owned by one control, the wait a serial link makes when nobody answers, and
 * gates that hold a thread at a port. init swaps the sleep function for one that records each
 * requested wait in FSleeps, so the timeout tests check how long a link would wait without
 * waiting. TWorker runs one control call on its own thread. FGate keeps the test's gate until
 * cleanup drops it and restores the sleep function.
 */
#include "Clock.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace {

// A control of the default connection on a serial port at a bit-rate index.
void SetSerial(TTarvin &driver, int comNumber, int baudRate)
{
    // Connection type 0 is a serial port, and BaudRate is an index: the row names below give 6 as
    // 115200 and 4 as 38400.
    driver.ConnectionType = 0;
    driver.ComNumber = comNumber;
    driver.BaudRate = baudRate;
}

// A call on a thread of its own, as a search worker makes it. Going out of scope it opens the gate
// first, so a failed check never leaves the thread waiting there.
struct TWorker
{
    // The future is taken before the task moves into the thread, so Result stays valid; the call's
    // return value, or any exception it throws, arrives through Result.
    TWorker(std::shared_ptr<TPortGate> gate, std::function<int()> call) : Gate(std::move(gate))
    {
        std::packaged_task<int()> task(std::move(call));
        Result = task.get_future();
        Thread = std::thread(std::move(task));
    }
    // Opening the gate before joining lets a thread still held at it finish; otherwise a check
    // that fails before the test opens the gate would leave join waiting forever.
    ~TWorker()
    {
        Gate->Open();
        Thread.join();
    }

    std::shared_ptr<TPortGate> Gate;
    std::future<int> Result;
    std::thread Thread;
};

} // namespace

// The computer the emulated controls run on: its ports, who holds them, its registers, and the gates
// through which a test orders the threads that reach them.
class TestDeviceWorld : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultWorldListsThePortsAsTheSystemDoes();
    void defaultWorldHoldsTheProgramsRegisterAndASecondOne();
    void defaultRegistersAnswerAtTheirPortsAndRatesOnly_data();
    void defaultRegistersAnswerAtTheirPortsAndRatesOnly();
    void portLocksBelongToTheControlThatTookThem_data();
    void portLocksBelongToTheControlThatTookThem();
    void freedControlReleasesItsPorts();
    void resetAndClearDropPortsLocksAndGates();
    void unansweredSerialLinkWaitsATenthOfTimeout_data();
    void unansweredSerialLinkWaitsATenthOfTimeout();
    void gateHoldsASecondThreadUntilOpened();
    void openLinkPassesNoGate();

private:
    // The millisecond count of each sleep the links asked for since init, in order.
    QList<int> FSleeps;
    // Kept on the test object so that cleanup can drop it even when a check returns early.
    std::shared_ptr<TPortGate> FGate;
};

void TestDeviceWorld::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    FSleeps.clear();
    // Captures this, which is why cleanup puts the default function back.
    SetSleepFunction([this](int milliseconds) { FSleeps << milliseconds; });
}

void TestDeviceWorld::cleanup()
{
    FGate.reset();
    SetSleepFunction({});
}

void TestDeviceWorld::defaultWorldListsThePortsAsTheSystemDoes()
{
    QStringList listed;
    // A port lacking a friendly name or a hardware id shows "?" in that place.
    for (const TSerialDeviceInfo &device : Emulator().World().SerialDevices())
        listed << device.FriendlyName.value_or(QStringLiteral("?")) + QStringLiteral(" | ")
                      + device.HardwareId.value_or(QStringLiteral("?"));
    // Five COM ports and one LPT port, in the order the world lists them.
    QCOMPARE(listed, QStringList({
                         "Последовательный порт (COM1) | ACPI\\PNP0501",
                         "Последовательный порт (COM2) | ACPI\\PNP0501",
                         "USB-устройство с последовательным интерфейсом (COM3) | USB\\VID_1F00&PID_0A11",
                         "USB-порт модема (COM4) | USB\\VID_0E8D&PID_00A5&MI_02",
                         "USB-порт (COM5) | USB\\VID_2A45&PID_2012",
                         "Порт принтера ECP (LPT1) | ACPI\\PNP0401",
                     }));
}

void TestDeviceWorld::defaultWorldHoldsTheProgramsRegisterAndASecondOne()
{
    const auto registers = Emulator().World().Registers();
    QCOMPARE(int(registers.size()), 2);
    // The first register is the default one that the programs use.
    QCOMPARE(registers[0], Emulator().DefaultRegister());
    QCOMPARE(registers[0]->SerialNumber(), QStringLiteral("0000000000012345"));
    // The default register's state keeps no serial number while SerialNumber() reports the one it
    // was made with; the second register keeps its number in its state.
    QVERIFY(registers[0]->State().SerialNumber.isEmpty());
    QCOMPARE(registers[0]->SoftDate(), QDate(2026, 6, 1));
    QCOMPARE(registers[1]->State().SerialNumber, QStringLiteral("0000000000054321"));
    QCOMPARE(registers[1]->SoftDate(), QDate(2018, 10, 23));
    // Both registers share one profile object, compared by address.
    QCOMPARE(&registers[1]->Profile(), &registers[0]->Profile());

    // Only the programs' register keeps its state in a file: the second one is the same at every start.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    // From here on, saves of the default register go to this file.
    UseSavedRegister(file);
    // Both saves succeed, and a register loaded from the file has session 0, not the 7 set on the
    // second register.
    registers[1]->State().SessionNumber = 7;
    QVERIFY(registers[1]->Save());
    QVERIFY(Emulator().DefaultRegister()->Save());
    TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY2(restarted.Load(file, problem), qPrintable(problem));
    QCOMPARE(restarted.State().SessionNumber, 0);
}

void TestDeviceWorld::defaultRegistersAnswerAtTheirPortsAndRatesOnly_data()
{
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QDate>("softDate");

    // The default register answers at COM1 at rate index 6 and the second register at COM3 at
    // index 4; any other port or rate gets -1.
    QTest::newRow("COM1 at 115200") << 1 << 6 << 0 << "" << QDate(2026, 6, 1);
    QTest::newRow("COM1 at 38400") << 1 << 4 << -1 << "" << QDate();
    QTest::newRow("COM2: nothing connected") << 2 << 6 << -1 << "" << QDate();
    QTest::newRow("COM3 at 38400") << 3 << 4 << 0 << "0000000000054321" << QDate(2018, 10, 23);
    QTest::newRow("COM3 at 115200") << 3 << 6 << -1 << "" << QDate();
    QTest::newRow("COM4: the modem") << 4 << 4 << -1 << "" << QDate();
    QTest::newRow("COM9: no such port") << 9 << 6 << -1 << "" << QDate();
}

void TestDeviceWorld::defaultRegistersAnswerAtTheirPortsAndRatesOnly()
{
    QFETCH(int, comNumber);
    QFETCH(int, baudRate);
    QFETCH(int, result);
    QFETCH(QString, serial);
    QFETCH(QDate, softDate);

    TTarvin driver;
    SetSerial(driver, comNumber, baudRate);
    QCOMPARE(driver.GetECRStatus(), result);
    // Only a register that answered has a serial number and soft date to compare.
    if (result != 0)
        return;
    QCOMPARE(driver.SerialNumber(), serial);
    QCOMPARE(driver.ECRSoftDate().Date(), softDate);
}

void TestDeviceWorld::portLocksBelongToTheControlThatTookThem_data()
{
    QTest::addColumn<int>("heldByFirst");  // the port the first control locked beforehand; 0 none
    QTest::addColumn<bool>("bySecond");    // the second control calls, not the first
    QTest::addColumn<bool>("unlock");
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("busyAfter");   // a third control then finds the port busy

    const QString none = QStringLiteral("Ошибок нет");
    const QString busy = QStringLiteral("Порт занят другим приложением");
    const QString unavailable = QStringLiteral("Порт недоступен");
    // -2 means another control holds the port, and -3 means the computer has no such port.
    QTest::newRow("locking a free port") << 0 << false << false << 2 << 0 << none << true;
    QTest::newRow("locking its own port again") << 2 << false << false << 2 << 0 << none << true;
    QTest::newRow("locking another control's port") << 2 << true << false << 2 << -2 << busy << true;
    QTest::newRow("locking a port beside another's") << 2 << true << false << 3 << 0 << none << true;
    QTest::newRow("unlocking its own port") << 2 << false << true << 2 << 0 << none << false;
    QTest::newRow("unlocking another control's port") << 2 << true << true << 2 << -2 << busy << true;
    // Unlocking a port that nobody holds succeeds.
    QTest::newRow("unlocking a free port") << 0 << false << true << 5 << 0 << none << false;
    QTest::newRow("locking a port the computer lacks") << 0 << false << false << 9 << -3 << unavailable << false;
    QTest::newRow("unlocking a port the computer lacks") << 0 << true << true << 9 << -3 << unavailable << false;
    // 0 and negative numbers are refused as unavailable, just as a COM number the world lacks is.
    QTest::newRow("locking port 0 (LPT1 has no COM number)") << 0 << false << false << 0 << -3 << unavailable << false;
    QTest::newRow("locking a negative port") << 0 << false << false << -1 << -3 << unavailable << false;
}

void TestDeviceWorld::portLocksBelongToTheControlThatTookThem()
{
    QFETCH(int, heldByFirst);
    QFETCH(bool, bySecond);
    QFETCH(bool, unlock);
    QFETCH(int, comNumber);
    QFETCH(int, result);
    QFETCH(QString, description);
    QFETCH(bool, busyAfter);

    TTarvin first;
    TTarvin second;
    if (heldByFirst) {
        first.ComNumber = heldByFirst;
        QCOMPARE(first.LockPort(), 0);
    }
    // The reference picks which of the two controls makes the call under test.
    TTarvin &caller = bySecond ? second : first;
    caller.ComNumber = comNumber;
    QCOMPARE(unlock ? caller.UnlockPort() : caller.LockPort(), result);
    // The return value, ResultCode and ResultCodeDescription must all agree.
    QCOMPARE(caller.ResultCode(), result);
    QCOMPARE(caller.ResultCodeDescription(), description);
    QVERIFY(caller.ECRInput().isEmpty());  // the driver answers by itself

    // A fresh third control trying the same port tells whether a lock remains: it gets -2 exactly
    // when busyAfter is set.
    TTarvin third;
    third.ComNumber = comNumber;
    QCOMPARE(third.LockPort() == -2, busyAfter);
}

void TestDeviceWorld::freedControlReleasesItsPorts()
{
    TTarvin other;
    {
        TTarvin holder;
        for (int port : {1, 4}) {
            holder.ComNumber = port;
            QCOMPARE(holder.LockPort(), 0);
        }
        other.ComNumber = 4;
        // Port 4 is held by holder, so other is refused.
        QCOMPARE(other.LockPort(), -2);
    }
    // Once holder goes out of scope, both of its ports are free, so other locks 4 and then 1.
    QCOMPARE(other.LockPort(), 0);
    other.ComNumber = 1;
    QCOMPARE(other.LockPort(), 0);
}

void TestDeviceWorld::resetAndClearDropPortsLocksAndGates()
{
    TDeviceWorld &world = Emulator().World();
    // The second argument names the owner: 41 holds port 2.
    QCOMPARE(world.LockPort(2, 41), 0);
    const std::shared_ptr<TPortGate> gate = world.Gate(2, 6);
    // Gate hands back the same shared pointer for the same port and rate until Reset.
    QCOMPARE(world.Gate(2, 6), gate);  // kept while the world lasts
    gate->Close();

    // Reset drops the lock, so owner 42 takes port 2, and it makes a new gate for the same port
    // and rate, so passing returns at once although the old gate was closed.
    world.Reset();
    QCOMPARE(world.LockPort(2, 42), 0);
    QVERIFY(world.Gate(2, 6) != gate);
    world.PassGate(2, 6);  // the closed gate is gone: nothing holds the caller

    // Clear removes every port and register, so port 2 is unavailable (-3) until a port is added.
    world.Clear();
    QVERIFY(world.SerialDevices().isEmpty());
    QVERIFY(world.Registers().empty());
    QCOMPARE(world.LockPort(2, 42), -3);
    // A port added without a hardware id is listed with that field empty.
    world.AddPort(7, {QStringLiteral("Виртуальный порт (COM7)"), std::nullopt});
    QCOMPARE(world.LockPort(7, 42), 0);
    // Owner 43 cannot unlock the port that 42 holds.
    QCOMPARE(world.UnlockPort(7, 43), -2);
    QCOMPARE(world.SerialDevices().size(), 1);
    QVERIFY(!world.SerialDevices().first().HardwareId);
}

void TestDeviceWorld::unansweredSerialLinkWaitsATenthOfTimeout_data()
{
    QTest::addColumn<int>("connectionType");
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QString>("host");
    QTest::addColumn<TCall>("call");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("sleeps");

    const TCall status = [](TTarvin &d) { return d.GetECRStatus(); };
    const TCall connect = [](TTarvin &d) { return d.Connect(); };
    // A serial or driver-server link that nobody answers sleeps once for a tenth of the timeout:
    // 100 gives 10, 1500 gives 150, and −500 gives 0.
    QTest::newRow("serial, nobody, command") << 0 << 2 << 100 << "" << status << -1 << QList<int>{10};
    QTest::newRow("serial, nobody, connect") << 0 << 5 << 100 << "" << connect << -1 << QList<int>{10};
    QTest::newRow("serial, nobody, longer timeout") << 0 << 2 << 1500 << "" << status << -1 << QList<int>{150};
    QTest::newRow("serial, nobody, negative timeout") << 0 << 2 << -500 << "" << status << -1 << QList<int>{0};
    QTest::newRow("driver server, nobody") << 1 << 4 << 100 << "" << status << -1 << QList<int>{10};
    // A link the register answers records no sleep, and neither do the TCP rows, answered or not.
    QTest::newRow("serial, the register") << 0 << 1 << 100 << "" << status << 0 << QList<int>{};
    QTest::newRow("tcp, nobody") << 6 << 1 << 100 << "127.0.0.2" << status << -1 << QList<int>{};
    QTest::newRow("tcp, the register") << 6 << 1 << 100 << "127.0.0.1" << connect << 0 << QList<int>{};
}

void TestDeviceWorld::unansweredSerialLinkWaitsATenthOfTimeout()
{
    QFETCH(int, connectionType);
    QFETCH(int, comNumber);
    QFETCH(int, timeout);
    QFETCH(QString, host);
    QFETCH(TCall, call);
    QFETCH(int, result);
    QFETCH(QList<int>, sleeps);

    TTarvin driver;
    driver.ConnectionType = connectionType;
    driver.ComNumber = comNumber;
    driver.Timeout = timeout;
    driver.IPAddress = host;
    QCOMPARE(call(driver), result);
    // FSleeps holds every wait requested during the call, so the list must match exactly.
    QCOMPARE(FSleeps, sleeps);
}

// The wizard searches every port with a worker of its own: a test holds one worker at its port and
// lets the others on, so which register answers first is the test's choice.
void TestDeviceWorld::gateHoldsASecondThreadUntilOpened()
{
    // A closed gate for COM3 at rate index 4 holds any thread that reaches that port and rate.
    FGate = Emulator().World().Gate(3, 4);
    FGate->Close();
    TWorker held(FGate, [] {
        TTarvin driver;
        SetSerial(driver, 3, 4);
        return driver.GetECRStatus();
    });
    // WaitForArrival shows the worker reached the gate within 5 s, and the 50 ms wait then shows
    // its call has not returned.
    QVERIFY(FGate->WaitForArrival(5000));
    QCOMPARE(held.Result.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);

    // A control on COM1 passes no gate and gets its answer while the worker is still held.
    TTarvin passing;  // another port goes on meanwhile
    SetSerial(passing, 1, 6);
    QCOMPARE(passing.GetECRStatus(), 0);
    QCOMPARE(held.Result.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

    // Opening the gate releases the worker, whose status call then succeeds.
    FGate->Open();
    QCOMPARE(held.Result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    QCOMPARE(held.Result.get(), 0);
}

void TestDeviceWorld::openLinkPassesNoGate()
{
    TTarvin driver;
    SetSerial(driver, 3, 4);
    // Connecting before the gate closes opens the link, so the later status call uses it and never
    // reaches the gate.
    QCOMPARE(driver.Connect(), 0);
    FGate = Emulator().World().Gate(3, 4);
    FGate->Close();
    {
        // The lambda holds driver by reference; the worker is joined at the end of this block,
        // while driver still exists.
        TWorker worker(FGate, [&driver] { return driver.GetECRStatus(); });
        QCOMPARE(worker.Result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        QCOMPARE(worker.Result.get(), 0);
    }
    // WaitForArrival(0) returns false because no thread arrived at the closed gate.
    QVERIFY(!FGate->WaitForArrival(0));

    // COM3 has no register and no gate at rate index 6, so the call fails with -1 after a single
    // recorded wait of 10 ms.
    driver.BaudRate = 6;  // a changed setting reopens the link, at a rate with no gate and no register
    QCOMPARE(driver.GetECRStatus(), -1);
    QCOMPARE(FSleeps, QList<int>{10});
}

REGISTER_TEST(TestDeviceWorld)
#include "tst_DeviceWorld.moc"
