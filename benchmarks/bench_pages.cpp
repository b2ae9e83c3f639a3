// Making one page of each kind from its row of the page table, as the main window does at start-up,
// offscreen. The kit a page is declared with must not make its creation slower.
#include "Emulator.h"
#include "StatusFsPages.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_CreatePage(benchmark::State &state, const char *caption)
{
    TPageEntry entry{"", "", nullptr};
    for (const TPageGroup &group : StatusFsPageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, caption) == 0)
                entry = row;
    for (auto _ : state) {
        TPage *page = CreatePage(entry, nullptr);
        benchmark::DoNotOptimize(page);
        delete page;
    }
}
BENCHMARK_CAPTURE(BM_CreatePage, DeviceStatus, "Запросы");
BENCHMARK_CAPTURE(BM_CreatePage, FN, "Состояние ФН");

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterEmulatedTarvin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
