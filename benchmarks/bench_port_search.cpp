// Sixteen serial ports without a register searched at once, each unanswered attempt taking 20 ms,
// beside nine 20 ms waits in a row: what one port's search costs alone. Goal: all sixteen within 1.5
// times the nine waits, as the searches run side by side.
#include "Clock.h"
#include "Emulator.h"
#include "TarvinSearchDevice.h"

#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

constexpr int PortCount = 16;
constexpr int AttemptMs = 20;

void UseEmptyPorts()
{
    Emulator().Reset();
    Emulator().World().Clear();
    for (int com = 1; com <= PortCount; ++com)
        Emulator().World().AddPort(com, {QStringLiteral("Последовательный порт (COM%1)").arg(com), QStringLiteral("ACPI\\PNP0501")});
    Emulator().Recorder().SetEnabled(false);
    RegisterEmulatedTarvin();
    SetSleepFunction([](int) { QThread::msleep(AttemptMs); });
}

void BM_SearchEmptyPorts(benchmark::State &state)
{
    UseEmptyPorts();
    for (auto _ : state) {
        QList<std::shared_ptr<TTarvinSearchDevice>> searches;
        for (int com = 1; com <= PortCount; ++com) {
            auto search = std::make_shared<TTarvinSearchDevice>();
            TSearchParamsRec params;
            params.PortNumber = com;
            params.Timeout = 300;
            search->SetParams(params);
            search->Search();
            searches.append(search);
        }
        for (const auto &search : searches)
            while (!search->GetState().Finished)
                QThread::usleep(200);
        // Released here, inside the timing: the page frees its searches as well.
    }
    SetSleepFunction({});
}
BENCHMARK(BM_SearchEmptyPorts)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_NineAttemptsInARow(benchmark::State &state)
{
    for (auto _ : state)
        for (int attempt = 0; attempt < 9; ++attempt)
            QThread::msleep(AttemptMs);
}
BENCHMARK(BM_NineAttemptsInARow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    // The searches' worker threads are Qt threads.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
