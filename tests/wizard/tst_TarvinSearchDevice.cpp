#include "Clock.h"
#include "Emulator.h"
#include "RegisterHold.h"
#include "TarvinSearchDevice.h"
#include "TestRegistry.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// The search of one serial port, over the emulated computer's ports: COM1 holds a register at
// 115200 bit/s, COM2 nothing, COM3 a register at 38400 bit/s.
class TestTarvinSearchDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void attemptSetsUpTheControlAndLocksAroundTheQueries();
    void threePortsAtOnce();
    void stopDuringTheThirdAttempt();
    void failedSerialReadAndPositiveMetricsShowInTheText();
    void portHeldElsewhereIsTold();
    void registerHeldByAnotherProgramIsTold();
};

namespace {

using M = TTarvinMethod;

std::shared_ptr<TTarvinSearchDevice> StartSearch(int comNumber)
{
    auto search = std::make_shared<TTarvinSearchDevice>();
    TSearchParamsRec params;
    params.PortNumber = comNumber;
    params.Timeout = 300;
    search->SetParams(params);
    search->Search();
    return search;
}

bool WaitFinished(const ISearchDevice &search)
{
    QDeadlineTimer deadline(10000);
    while (!search.GetState().Finished && !deadline.hasExpired())
        QThread::msleep(1);
    return search.GetState().Finished;
}

int CallCount(int control, M method)
{
    int count = 0;
    for (const TCallRecorder::TRecord &record : Emulator().Recorder().Records())
        count += record.Control == control && record.Kind == TCallRecorder::TKind::Call && record.Member == int(method);
    return count;
}

} // namespace

void TestTarvinSearchDevice::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
    // An unanswered attempt waits a tenth of the driver's timeout: not here.
    SetSleepFunction([](int) {});
}

void TestTarvinSearchDevice::cleanup()
{
    SetSleepFunction({});
}

void TestTarvinSearchDevice::attemptSetsUpTheControlAndLocksAroundTheQueries()
{
    auto search = StartSearch(1);
    QVERIFY(WaitFinished(*search));

    const TSearchState state = search->GetState();
    QVERIFY(state.Succeded);
    QCOMPARE(state.Text, "ЭМУЛЯТОР-Ф 04, COM1, 115200, ЗН: 0000000000012345");
    QCOMPARE(state.DeviceID, 45);
    QCOMPARE(search->GetName(), "ЭМУЛЯТОР-Ф 04");
    QCOMPARE(search->GetSerial(), "0000000000012345");
    QCOMPARE(search->GetParams().Baudrate, 115200);
    QCOMPARE(search->GetParams().PortNumber, 1);
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Write | TCallRecorder::TKind::Call),
             QStringList({"c1 set OFDExchangeSuspended := True",
                          // the parameters, on the caller's thread
                          "c1 call Disconnect = 0", "c1 set PortNumber := 1", "c1 set Timeout := 300",
                          "c1 set ConnectionType := 0", "c1 set ProtocolType := 0",
                          // the attempt at 115200 on the search's own
                          "c1 call Disconnect = 0", "c1 set ConnectionType := 0", "c1 set ProtocolType := 0",
                          "c1 set ComNumber := 1", "c1 set Timeout := 1000", "c1 set SearchTimeout := 600",
                          "c1 set MaxCommandSendCount := 1", "c1 set MaxAnswerReadCount := 1", "c1 set BaudRate := 6",
                          "c1 call LockPort = 0", "c1 call GetDeviceMetrics = 0", "c1 call ReadSerialNumber = 0",
                          "c1 call UnlockPort = 0", "c1 call Disconnect = 0"}));

    // A finished search starts over with its state cleared.
    search->Search();
    QVERIFY(WaitFinished(*search));
    QVERIFY(search->GetState().Succeded);
    QCOMPARE(CallCount(1, M::GetDeviceMetrics), 2);
}

void TestTarvinSearchDevice::threePortsAtOnce()
{
    const QList<std::shared_ptr<TTarvinSearchDevice>> searches = {StartSearch(1), StartSearch(2), StartSearch(3)};
    // The page polls while the workers write: a search never shows finished with its running text.
    QDeadlineTimer deadline(10000);
    bool all = false;
    while (!all && !deadline.hasExpired()) {
        all = true;
        for (const auto &search : searches) {
            const TSearchState state = search->GetState();
            all = all && state.Finished;
            if (state.Finished)
                QVERIFY2(!state.Text.startsWith(QStringLiteral("Поиск:")), qPrintable(state.Text));
        }
    }
    QVERIFY(all);

    QCOMPARE(searches[0]->GetState().Text, "ЭМУЛЯТОР-Ф 04, COM1, 115200, ЗН: 0000000000012345");
    QCOMPARE(searches[1]->GetState().Text, "Не найдено");
    QVERIFY(!searches[1]->GetState().Succeded);
    QCOMPARE(searches[2]->GetState().Text, "ЭМУЛЯТОР-Ф 04, COM3, 38400, ЗН: 0000000000054321");
    QCOMPARE(searches[2]->GetParams().Baudrate, 38400);
    // Controls 1 to 3 are the searches of COM1 to COM3: the first rate found one, the ninth the other.
    QCOMPARE(CallCount(1, M::GetDeviceMetrics), 1);
    QCOMPARE(CallCount(2, M::GetDeviceMetrics), 9);
    QCOMPARE(CallCount(3, M::GetDeviceMetrics), 9);

    // Each control talks to its port from one thread, not the caller's. (Thread numbers of ended
    // threads may be reused, so two searches' threads cannot be told apart afterwards.)
    const std::vector<TCallRecorder::TRecord> records = Emulator().Recorder().Records();
    const int mainThread = records.front().Thread;
    const QList<int> portCalls = {int(M::LockPort), int(M::GetDeviceMetrics), int(M::ReadSerialNumber), int(M::UnlockPort)};
    for (int control = 1; control <= 3; ++control) {
        QCOMPARE(CallCount(control, M::UnlockPort), CallCount(control, M::LockPort));
        QSet<int> threads;
        for (const TCallRecorder::TRecord &record : records)
            if (record.Control == control && record.Kind == TCallRecorder::TKind::Call && portCalls.contains(record.Member))
                threads.insert(record.Thread);
        QCOMPARE(threads.size(), 1);
        QVERIFY(!threads.contains(mainThread));
    }
}

void TestTarvinSearchDevice::stopDuringTheThirdAttempt()
{
    // The third rate, 230400, is code 7.
    const std::shared_ptr<TPortGate> gate = Emulator().World().Gate(2, 7);
    gate->Close();
    auto search = StartSearch(2);
    QVERIFY(gate->WaitForArrival(10000));
    QCOMPARE(search->GetState().Text, "Поиск: 230400");
    search->Stop();
    QVERIFY(!search->GetState().Finished);
    gate->Open();
    QVERIFY(WaitFinished(*search));

    QVERIFY(!search->GetState().Succeded);
    QCOMPARE(search->GetState().Text, "Поиск отменен");
    QCOMPARE(CallCount(1, M::GetDeviceMetrics), 3);
}

void TestTarvinSearchDevice::failedSerialReadAndPositiveMetricsShowInTheText()
{
    Emulator().DefaultRegister()->SetMetricsResult(5);
    Emulator().Script().QueueResults(M::ReadSerialNumber, {{8, {}}});
    auto search = StartSearch(1);
    QVERIFY(WaitFinished(*search));

    QVERIFY(search->GetState().Succeded);
    QCOMPARE(search->GetState().Text,
             "ЭМУЛЯТОР-Ф 04, COM1, 115200, ЗН: ФН: Нет запрошенных данных: 5, Неизвестная ошибка");
    QCOMPARE(search->GetSerial(), "ФН: Нет запрошенных данных");
}

void TestTarvinSearchDevice::portHeldElsewhereIsTold()
{
    TTarvin other;
    other.ComNumber = 2;
    QCOMPARE(other.LockPort(), 0);
    auto search = StartSearch(2);
    QVERIFY(WaitFinished(*search));

    QVERIFY(!search->GetState().Succeded);
    QVERIFY(search->GetState().Denied);
    QCOMPARE(search->GetState().Text, "-2, Порт занят другим приложением");
    QCOMPARE(CallCount(2, M::GetDeviceMetrics), 0);
}

// The bench holds the register: the port opens, the register is not to be had. No other rate reaches
// it while it is held, so the search says so at once.
void TestTarvinSearchDevice::registerHeldByAnotherProgramIsTold()
{
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("register.json"));
    UseSavedRegister(state);
    TRegisterHold bench;
    QString problem;
    QCOMPARE(bench.Take(state, problem), 0);
    auto search = StartSearch(1);
    QVERIFY(WaitFinished(*search));

    QVERIFY(!search->GetState().Succeded);
    QVERIFY(search->GetState().Denied);
    QCOMPARE(search->GetState().Text, "-2, Порт занят другим приложением");
    QCOMPARE(CallCount(1, M::GetDeviceMetrics), 1);
    QCOMPARE(CallCount(1, M::UnlockPort), CallCount(1, M::LockPort));
}

REGISTER_TEST(TestTarvinSearchDevice)
#include "tst_TarvinSearchDevice.moc"
