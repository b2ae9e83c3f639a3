// "Суммы чеков за смену" over a shift of 10,000 documents (the page's loop, four memo lines a receipt)
// beside the same shift read with bare DBGetNextDocument calls, on the emulated register without
// exchange time and with the call record off.
// Goal: the page within 1.5 times the bare calls.
#include "Emulator.h"
#include "PageBenchmarks.h"
#include "ServicePages.h"
#include "bench/core/untDriver.h"

#include <QPushButton>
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

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
