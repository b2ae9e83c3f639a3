#pragma once

#include "Emulator.h"
#include "bench/core/untDriver.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of a benchmark of the bench's pages: off screen, on a fresh emulated register with neither
// the call record nor exchange time (a benchmark that resets the emulator says so again), the driver
// object freed before the application goes.
inline int RunPageBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Emulator().Reset();
    Emulator().UseFor(TEmulatorUse::Benchmarks);
    RegisterEmulatedTarvin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeDriver();
    return 0;
}
