// The status loop of "Проверка связи" on the emulated register, without exchange time and with the
// call record off, beside bare GetShortECRStatus calls in a loop: what the page's worker, its atomic
// counters and its turn-taking lock cost per cycle. Goal: the loop at 90% of the bare rate or better.
#include "Emulator.h"
#include "PageBenchmarks.h"
#include "ServicePages.h"
#include "bench/core/untDriver.h"
#include "fmuConnectionTest.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

constexpr int RunMs = 500;

TPage *MakeStatusPage()
{
    for (const TPageGroup &group : ServicePageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, "Проверка связи") == 0)
                return CreatePage(row, nullptr);
    return nullptr;
}

void BM_StatusLoop(benchmark::State &state)
{
    std::unique_ptr<TPage> page(MakeStatusPage());
    auto *test = qobject_cast<TfmConnectionTest *>(page.get());
    page->findChild<QCheckBox *>(QStringLiteral("chkUseShortStatus"))->setChecked(true);
    double rate = 0;
    for (auto _ : state) {
        page->findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
        QElapsedTimer elapsed;
        elapsed.start();
        QThread::msleep(RunMs);
        const qint64 cycles = test->Cycles();
        const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
        page->findChild<QPushButton *>(QStringLiteral("btnStop"))->click();
        while (test->Running())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        rate = double(cycles) / seconds;
    }
    state.counters["cycles/s"] = rate;
}
BENCHMARK(BM_StatusLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_BareShortStatus(benchmark::State &state)
{
    TDriver &driver = Driver();
    driver.StatusCommand = 1;
    double rate = 0;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        qint64 calls = 0;
        while (elapsed.elapsed() < RunMs) {
            benchmark::DoNotOptimize(driver.GetShortECRStatus());
            ++calls;
        }
        rate = double(calls) / (double(elapsed.nsecsElapsed()) / 1e9);
        driver.Disconnect();
    }
    state.counters["cycles/s"] = rate;
}
BENCHMARK(BM_BareShortStatus)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
