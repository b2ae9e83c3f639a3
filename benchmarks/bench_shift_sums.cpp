// "Суммы чеков за смену" over a shift of 10,000 documents (the page's loop, four memo lines a receipt)
// beside the same shift read with bare DBGetNextDocument calls, on the emulated register without
// exchange time and with the call record off. Goal: the page within 1.5 times the bare calls.
// And the receipt sums of one shift of 100 receipts read through the driver (DBQueryDocumentsInSession,
// then DBGetNextDocument to the end) from a saved register whose storage holds 100,000 documents, beside
// the same shift on one holding 1,000, both read from their stores on the disk. Goal: the large one
// within 2 times the small one's time.
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "PageBenchmarks.h"
#include "ServicePages.h"
#include "bench/core/untDriver.h"
#include "tests/EmulatorFixtures.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Documents = 10000;

// Shift 1 of the storage: its opening report and receipts of every kind, made once for the run.
void ArchiveShift()
{
    ArchiveReceipts(Documents, [](TArchivedDocument &document) {
        document.Type = document.Number == 1 ? 2 : 3;
        document.Session = document.Number == 1 ? 1 : 0;
        document.CheckType = 1 + document.Number % 4;
    });
}

TPage *MakeSessionPage()
{
    for (const TPageGroup &group : ServicePageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, "Контрольная лента") == 0)
                return CreatePage(row, nullptr);
    return nullptr;
}

void BM_ShiftSumsPage(benchmark::State &state)
{
    ArchiveShift();
    std::unique_ptr<TPage> page(MakeSessionPage());
    auto *sums = page->findChild<QPushButton *>(QStringLiteral("btn1"));
    for (auto _ : state)
        sums->click();
    state.counters["documents/s"] = benchmark::Counter(double(Documents), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ShiftSumsPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareGetNextDocument(benchmark::State &state)
{
    ArchiveShift();
    TDriver &d = Driver();
    for (auto _ : state) {
        d.SessionNumber = 1;
        benchmark::DoNotOptimize(d.DBQueryDocumentsInSession());
        while (d.DBGetNextDocument() == 0) {
        }
    }
    state.counters["documents/s"] = benchmark::Counter(double(Documents), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BareGetNextDocument)->Unit(benchmark::kMillisecond)->UseRealTime();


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

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
