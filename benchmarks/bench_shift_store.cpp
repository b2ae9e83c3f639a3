// The receipt sums of one shift of 100 receipts read through the driver (DBQueryDocumentsInSession, then
// DBGetNextDocument to the end) from a saved register whose storage holds 100,000 documents, beside the
// same shift on one holding 1,000, both read from their stores on the disk. Goal: the large one within 2
// times the small one's time.
#include "Emulator.h"
#include "tests/EmulatorFixtures.h"
#include "MorvexLib_TLB.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ShiftReceipts = 100;
// A shift both stores hold whole, neither their first nor their last.
constexpr int Shift = 5;

// The programs' register on a fresh emulator, saved at `file`, registered, its storage holding `count`
// documents in shifts of 100 one-item receipts (the opening report, the receipts, the closing report).
bool MakeStore(const QString &file, int count)
{
    Emulator().Reset();
    Emulator().UseFor(TEmulatorUse::Benchmarks);
    UseSavedRegister(file);
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    MakeRegisterFiscal(*device);
    TRegisterState &state = device->State();
    for (int number = 1; number <= count; ++number) {
        const int place = (number - 1) % (ShiftReceipts + 2);
        TArchivedDocument document;
        document.Number = number;
        document.Type = place == 0 ? 2 : place == ShiftReceipts + 1 ? 5 : 3;
        document.Session = (number - 1) / (ShiftReceipts + 2) + 1;
        document.CheckType = document.Type == 3 ? 1 : 0;
        document.DateTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(number);
        document.Summ = document.Type == 3 ? Currency::FromInt(179) : Currency();
        document.FiscalSign = quint32(number) * 2654435761u;
        document.Tlv = QByteArray(180, '\x5A');
        state.Archive.append(document);
        state.ReceiptNumber = document.Type == 3 ? state.ReceiptNumber + 1 : 0;
        state.SessionOpen = document.Type != 5;
        state.SessionNumber = document.Session - (state.SessionOpen ? 1 : 0);
    }
    return device->Save();
}

// state.range(0): the documents the storage holds.
void BM_ShiftSumsFromStore(benchmark::State &state)
{
    // Made once for the run: the benchmark is called again as it settles its iterations.
    static QTemporaryDir folder;
    const int count = int(state.range(0));
    const QString file = folder.filePath(QStringLiteral("register-%1.json").arg(count));
    if (!QFile::exists(TRegisterStore::DatabasePath(file)) && !MakeStore(file, count)) {
        state.SkipWithError("the register cannot be saved");
        return;
    }
    Emulator().Reset();
    Emulator().UseFor(TEmulatorUse::Benchmarks);
    RegisterEmulatedTarvin();
    UseSavedRegister(file);
    TTarvin driver;
    for (auto _ : state) {
        driver.SessionNumber = Shift;
        if (driver.DBQueryDocumentsInSession() != 0) {
            state.SkipWithError("the shift cannot be asked for");
            break;
        }
        int read = 0;
        int code = 0;
        while ((code = driver.DBGetNextDocument()) == 0)
            ++read;
        if (code != -41 || read != ShiftReceipts + 2) {
            state.SkipWithError("the shift is not read whole");
            break;
        }
    }
    state.counters["documents/s"] =
        benchmark::Counter(double(ShiftReceipts + 2), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ShiftSumsFromStore)->ArgName("documents")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Emulator().Reset();
    return 0;
}
