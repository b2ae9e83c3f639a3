/*
 * Tests the Ethernet and RNDIS link-check pages and their task against the emulated register, with
 * the tick and sleep hooks replaced so each wait returns at once but adds its milliseconds to a
 * counter. TCheckFixture builds the driver, one page, a fake window and fake message boxes; each
 * test presets register tables, shows the page, and waits until the fake window has seen every
 * navigation button switched off and on again, the sign that the run ended. Then it checks the
 * status label, buttons, timer, simulated time waited and the recorder's lines. TControlThreads
 * wraps every control made while it lives and notes the thread of each step.
 */
#include "CheckLANWorkTask.h"
#include "Clock.h"
#include "ComClassRegistry.h"
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "NetworkTables.h"
#include "TestRegistry.h"
#include "fmuCheckEthernet.h"
#include "fmuCheckRNDIS.h"
#include "fmuOFDExchangeState.h"
#include "wizard/untDriver.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// One run switches the buttons exactly this way, so Completed compares against its length of
// eight, and two runs give this list twice.
const QStringList NavigationOffThenOn = {"Prev off", "Next off", "Home off", "Settings off",
                                         "Prev on",  "Next on",  "Home on",  "Settings on"};

// The DHCP state as the register's client would set it; from the worker, under the register's lock.
void SetDHCPState(int state)
{
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    // Row 1, field 2 of table 16: the DHCP rows preset it to 0 or 3, and setting 10 here during a
    // wait lets the task go on.
    device->Tables().Write(16, 1, 2, OleVariant(state));
}

// A check page alone on the emulated register, the clock standing still but for the waits, which pass
// at once and move it on. `EachSleep` runs on the worker at each wait, with the count of waits so far.
struct TCheckFixture
{
    TCheckFixture()
    {
        StartNetworkPages();
        // Tick is atomic because the worker advances it inside the sleep hook while the main
        // thread reads it.
        SetTickFunction([this] { return Tick.load(); });
        SetSleepFunction([this](int ms) {
            Tick += ms;
            // Sleeps is incremented before EachSleep runs, so the first wait passes 1; a
            // dhcpAfterWaits of 2 changes the state during the second wait and the row expects a
            // Tick of exactly 100.
            const int count = ++Sleeps;
            if (EachSleep)
                EachSleep(count);
        });
    }
    ~TCheckFixture()
    {
        // The page is destroyed before the driver is freed and before the hooks are put back to
        // their defaults.
        Page.reset();
        FreeGlobalDriver();
        SetSleepFunction({});
        SetTickFunction({});
    }

    // Any earlier page is replaced; the fixture keeps ownership in Page.
    TCheckLANPage &Make(bool rndis)
    {
        if (rndis)
            Page = std::make_unique<TfmCheckRNDIS>();
        else
            Page = std::make_unique<TfmCheckEthernet>();
        return *Page;
    }
    template <class T> T *Control(const char *name) { return Page->findChild<T *>(QLatin1String(name)); }
    QString Status() { return Control<QLabel>("lblStatus")->text(); }
    // Until the run has been told complete.
    bool Completed() { return Window.Switches.size() >= NavigationOffThenOn.size(); }

    std::atomic<qint64> Tick{0};
    std::atomic<int> Sleeps{0};
    // Assigned before FormShow in every test, since the worker calls it without any lock.
    std::function<void(int)> EachSleep;
    // Constructing the fake window registers it with the controller, so the page switches buttons
    // on it.
    TFakeWizardWindow Window;
    TFakeMessageBoxes Boxes;
    std::unique_ptr<TCheckLANPage> Page;
};

// Notes the thread of every step of the controls made while it is installed: their making, each
// access and their freeing, as "main" or "worker".
class TControlThreads
{
public:
    TControlThreads()
    {
        // Registered under the control's class ID, so every control created afterwards is a TNoted
        // around a fresh emulated control; the destructor registers the plain emulated one again.
        ComClassRegistry::RegisterClass(TTarvin::ControlData().ClassID,
                                        [this] { return std::make_shared<TNoted>(Emulator().CreateControl(), *this); });
    }
    ~TControlThreads() { RegisterEmulatedTarvin(); }

    QStringList Steps() const
    {
        QMutexLocker lock(&FLock);
        return FSteps;
    }

private:
    class TNoted : public IDispatchControl
    {
    public:
        TNoted(std::shared_ptr<IDispatchControl> control, TControlThreads &owner) : FControl(std::move(control)), FOwner(owner)
        {
            FOwner.Note("made");
        }
        ~TNoted() override { FOwner.Note("freed"); }
        TOleStatus GetProperty(TDispId id, OleVariant &value) override
        {
            FOwner.Note("used");
            return FControl->GetProperty(id, value);
        }
        TOleStatus SetProperty(TDispId id, const OleVariant &value) override
        {
            FOwner.Note("used");
            return FControl->SetProperty(id, value);
        }
        std::shared_ptr<ITarvin50> QueryTarvin50() override
        {
            FOwner.Note("used");
            return FControl->QueryTarvin50();
        }

    private:
        std::shared_ptr<IDispatchControl> FControl;
        TControlThreads &FOwner;
    };

    void Note(const char *step)
    {
        // Any thread other than the application's own counts as the worker.
        const bool main = QThread::currentThread() == qApp->thread();
        QMutexLocker lock(&FLock);
        const QString line = QLatin1String(step) + QLatin1String(main ? " on main" : " on worker");
        // Runs of the same step on the same thread count once.
        if (FSteps.isEmpty() || FSteps.last() != line)
            FSteps << line;
    }

    mutable QMutex FLock;
    QStringList FSteps;
};

} // namespace

// The link check pages and their task on the emulated register (127.0.0.1:7778).
class TestCheckLANPage : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void stopEndsTheDHCPWait();
    void ownControlLivesOnTheWorkerOnly();
};

// dhcpAfterWaits is the wait count at which DHCP state becomes 10, -1 for never; waitedFrom and
// waitedTo bound the simulated milliseconds waited; typedLink is used only by the RNDIS rows.
void TestCheckLANPage::outcome_data()
{
    QTest::addColumn<bool>("rndis");
    QTest::addColumn<QString>("typedLink");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<int>("dhcpAfterWaits");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("readsTable16");
    QTest::addColumn<qint64>("waitedFrom");
    QTest::addColumn<qint64>("waitedTo");
    const QString connected = "Связь успешно установлена: 127.0.0.1:7778\r\nНажмите \"Далее\"";
    QTest::newRow("static address") << false << "" << QStringList{"16.1=1"} << -1 << connected << true << 0LL << 0LL;
    QTest::newRow("DHCP answering 0, 0, 10") << false << "" << QStringList{"16.1=0", "16.2=0"} << 2 << connected << true
                                             << 100LL << 100LL;
    QTest::newRow("DHCP never obtained: 60 s") << false << "" << QStringList{"16.1=0", "16.2=3"} << -1
                                               << "Не удается получить IP по DHCP 3" << true << 60001LL << 60050LL;
    // Table 21 field 4 moves the port off the emulator's 7778, so nothing answers at 7779.
    QTest::newRow("nobody at the Ethernet port")
        << false << "" << QStringList{"16.1=1", "21.4=7779"} << -1
        << "Ошибка подключения к : 127.0.0.1:7779, Нет связи \r\nПроверьте настройки сети" << true << 0LL << 0LL;
    // A DHCP wait that never ends shows table 16 is not read.
    QTest::newRow("RNDIS: the address typed") << true << "127.0.0.1:7778" << QStringList{"16.1=0", "16.2=3"} << -1 << connected
                                              << false << 0LL << 0LL;
    // No tables preset: an RNDIS run takes its address from the controller, not from table 16.
    QTest::newRow("RNDIS: nobody at the address typed")
        << true << "192.168.137.111:7778" << QStringList() << -1
        << "Ошибка подключения к : 192.168.137.111:7778, Нет связи \r\nПроверьте настройки сети" << false << 0LL << 0LL;
}

void TestCheckLANPage::outcome()
{
    QFETCH(bool, rndis);
    QFETCH(QString, typedLink);
    QFETCH(QStringList, tables);
    QFETCH(int, dhcpAfterWaits);
    QFETCH(QString, status);
    QFETCH(bool, readsTable16);
    QFETCH(qint64, waitedFrom);
    QFETCH(qint64, waitedTo);
    TCheckFixture f;
    PresetTables(tables);
    Controller().IsRNDIS = rndis;
    // For the Ethernet rows typedLink is empty, so IP is empty and TCPPort becomes 0.
    Controller().IP = typedLink.section(u':', 0, 0);
    Controller().TCPPort = typedLink.section(u':', 1).toInt();
    f.EachSleep = [dhcpAfterWaits](int count) {
        if (count == dhcpAfterWaits)
            SetDHCPState(10);
    };
    TCheckLANPage &page = f.Make(rndis);
    // Cleared after the page is made, so the recorder holds only what the run itself does.
    Emulator().Recorder().Clear();

    page.FormShow();
    // These are checked straight after FormShow, while the run is still in progress.
    QCOMPARE(f.Status(), "Подключение...");
    QVERIFY(!f.Control<QPushButton>("btnStart")->isEnabled());
    QVERIFY(f.Control<QPushButton>("btnStop")->isEnabled());
    QVERIFY(f.Control<QTimer>("Timer")->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(f.Completed(), 10000);
    // Lets the updates queued by the finished run reach the label and buttons before they are
    // read.
    QCoreApplication::processEvents();

    QCOMPARE(f.Status(), status);
    QCOMPARE(f.Window.Switches, NavigationOffThenOn);
    // Found, Enter goes on; not found, it checks again.
    QCOMPARE(f.Window.NextFocused, status.startsWith(QStringLiteral("Связь успешно")) ? 1 : 0);
    QVERIFY(f.Control<QPushButton>("btnStart")->isEnabled());
    QVERIFY(!f.Control<QPushButton>("btnStop")->isEnabled());
    QVERIFY(!f.Control<QTimer>("Timer")->isActive());
    // Static and failed-connection rows wait 0 ms; the never-obtained DHCP row must pass just
    // beyond 60000.
    QVERIFY(f.Tick >= waitedFrom);
    QVERIFY(f.Tick <= waitedTo);
    const QStringList writes = Emulator().Recorder().Lines(TCallRecorder::TKind::Write);
    // readsTable16 is false for RNDIS even when table 16 would keep DHCP waiting forever.
    QCOMPARE(writes.contains(QStringLiteral("c1 set TableNumber := 16")), readsTable16);
    // The wizard's control is let go whatever phase one found.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).filter(QStringLiteral("c1 ")).last(), "c1 call Disconnect = 0");
    // Failed or not, the wizard goes on to the exchange with the operator.
    page.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmOFDExchangeState>());
}

void TestCheckLANPage::stopEndsTheDHCPWait()
{
    TCheckFixture f;
    PresetTables({"16.1=0", "16.2=0"});
    TCheckLANPage &page = f.Make(false);
    std::atomic<bool> waiting{false};
    // The first wait lasts until the stop is asked for, however long that takes the test.
    f.EachSleep = [&](int) {
        waiting = true;
        QDeadlineTimer limit(10000);
        while (!page.Task().State().StopFlag() && !limit.hasExpired())
            QThread::yieldCurrentThread();
    };
    page.FormShow();
    QTRY_VERIFY_WITH_TIMEOUT(waiting, 10000);
    // Called directly so the status reflects the task's state without waiting for the timer.
    page.UpdateView();
    QCOMPARE(f.Status(), "Ожидание получения IP адреса...");
    QVERIFY(!f.Control<QPushButton>("btnStart")->isEnabled());

    // The click takes effect at once: the status is updated in the same call.
    f.Control<QPushButton>("btnStop")->click();
    QCOMPARE(f.Status(), "Операция отменена");
    QCOMPARE(page.Task().State().FailedInfo(), "Операция отменена пользователем");
    QVERIFY(page.Task().State().UserCancelled());
    // A single wait shows the DHCP loop did not go round again after the stop.
    QCOMPARE(f.Sleeps.load(), 1);
    QCOMPARE(f.Window.Switches, NavigationOffThenOn);
    // Processing later events must not switch the buttons again: a run reports its end once.
    QCoreApplication::processEvents();
    QCOMPARE(f.Window.Switches, NavigationOffThenOn);
    QVERIFY(f.Control<QPushButton>("btnStart")->isEnabled());
    QVERIFY(!f.Control<QPushButton>("btnStop")->isEnabled());
}

void TestCheckLANPage::ownControlLivesOnTheWorkerOnly()
{
    TCheckFixture f;
    PresetTables({"16.1=1"});
    TControlThreads threads;
    TCheckLANPage &page = f.Make(false);
    Emulator().Recorder().Clear();
    page.FormShow();
    QTRY_VERIFY_WITH_TIMEOUT(f.Completed(), 10000);
    // Made, used and freed all on the worker: the check's control never touches the main thread.
    QCOMPARE(threads.Steps(), QStringList({"made on worker", "used on worker", "freed on worker"}));
    // The check's own control connects to the TCP address of table 16, asks for status once and
    // disconnects.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Write | TCallRecorder::TKind::Call).filter(QStringLiteral("c2 ")),
             QStringList({"c2 set ConnectionType := 6", "c2 set ComputerName := \"127.0.0.1\"", "c2 set UseIPAddress := False",
                          "c2 set TCPPort := 7778",
                          "c2 set TCPConnectionTimeout := 10000", "c2 call GetECRStatus = 0", "c2 call Disconnect = 0"}));

    // "Повторить": a run of its own, with a control of its own.
    f.Control<QPushButton>("btnStart")->click();
    QCOMPARE(f.Status(), "Подключение...");
    // Waits for the second run to finish, which switches the buttons a second full time.
    QTRY_COMPARE_WITH_TIMEOUT(f.Window.Switches, NavigationOffThenOn + NavigationOffThenOn, 10000);
    QCOMPARE(threads.Steps(), QStringList({"made on worker", "used on worker", "freed on worker", "made on worker",
                                           "used on worker", "freed on worker"}));
    QCOMPARE(f.Status(), "Связь успешно установлена: 127.0.0.1:7778\r\nНажмите \"Далее\"");
}

REGISTER_TEST(TestCheckLANPage)
#include "tst_CheckLANPage.moc"
