#pragma once

#include "Clock.h"
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "bench/core/untDriver.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

// The programs' register's archive filled up to `count` documents, receipts of one day unless `shape`
// makes a document something else; made once for a run, as later calls find them there.
inline void ArchiveReceipts(int count, const std::function<void(TArchivedDocument &)> &shape = {})
{
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    TRegisterState &state = device->State();
    for (int number = state.LastDocumentNumber() + 1; number <= count; ++number) {
        TArchivedDocument document;
        document.Number = number;
        document.Type = 3;
        document.CheckType = 1;
        document.Summ = Currency::FromInt(number);
        document.DateTime = QDateTime(QDate(2026, 6, 1), QTime(12, 0));
        document.FiscalSign = quint32(number) * 7919u;
        if (shape)
            shape(document);
        state.Archive.append(document);
    }
}

// The main of a benchmark of the bench's pages: off screen, the time zone kept as the programs keep it,
// on a fresh emulated register with neither the call record nor exchange time (a benchmark that resets
// the emulator says so again), the driver object freed before the application goes.
inline int RunPageBenchmarks(int argc, char **argv)
{
    KeepTimeZone();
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
