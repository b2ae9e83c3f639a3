// The list of 1,000 storage documents read by "Данные" on its worker (the hold, a notice queued to the
// page for each document, the list filled at the end) beside the same 1,000 FNFindDocument calls made
// bare, on the emulated register without exchange time and with the call record off.
// Goal: the page within 1.5 times the bare calls.
// And the whole list of a saved register whose storage holds 100,000 documents, read after a restart
// (its documents where the register keeps them between runs). Goal: no slower than before the store
// read its documents when asked for.
#include "Emulator.h"
#include "ModalDialogs.h"
#include "PageBenchmarks.h"
#include "StatusFsPages.h"
#include "bench/core/untDriver.h"
#include "fmuFNData.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Documents = 1000;

TPage *MakeDataPage()
{
    for (const TPageGroup &group : StatusFsPageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, "Данные") == 0)
                return CreatePage(row, nullptr);
    return nullptr;
}

// The list of every document the register's storage holds, through the page.
void ReadList(benchmark::State &state)
{
    std::unique_ptr<TPage> page(MakeDataPage());
    auto *data = qobject_cast<TfmFNData *>(page.get());
    auto *update = page->findChild<QPushButton *>(QStringLiteral("btnUpdateDocuments"));
    // The range dialog confirmed as offered: 1 to the last document.
    SetModalRunner([](QDialog *) { return int(QDialog::Accepted); });
    for (auto _ : state) {
        update->click();
        while (data->Reading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    SetModalRunner({});
}

void BM_DocumentListPage(benchmark::State &state)
{
    ArchiveReceipts(Documents);
    ReadList(state);
    state.counters["documents/s"] = benchmark::Counter(double(Documents), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DocumentListPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SavedDocumentList(benchmark::State &state)
{
    constexpr int Saved = 100000;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    FreeDriver();
    Emulator().Reset();
    Emulator().UseFor(TEmulatorUse::Benchmarks);
    RegisterEmulatedTarvin();
    UseSavedRegister(file);
    ArchiveReceipts(Saved);
    if (!Emulator().DefaultRegister()->Save())
        state.SkipWithError("the register cannot be saved");
    Emulator().Reset();
    Emulator().UseFor(TEmulatorUse::Benchmarks);
    UseSavedRegister(file);
    ReadList(state);
    state.counters["documents/s"] = benchmark::Counter(double(Saved), benchmark::Counter::kIsIterationInvariantRate);
    FreeDriver();
    Emulator().Reset();
    Emulator().UseFor(TEmulatorUse::Benchmarks);
    RegisterEmulatedTarvin();
}
BENCHMARK(BM_SavedDocumentList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The reads the worker makes of each document, in its order.
void BM_BareFindDocument(benchmark::State &state)
{
    ArchiveReceipts(Documents);
    TDriver &d = Driver();
    for (auto _ : state) {
        for (int number = 1; number <= Documents; ++number) {
            d.DocumentNumber = number;
            benchmark::DoNotOptimize(d.FNFindDocument());
            benchmark::DoNotOptimize(d.Date());
            benchmark::DoNotOptimize(d.Time());
            benchmark::DoNotOptimize(d.DocumentType());
            benchmark::DoNotOptimize(d.OperationType());
            benchmark::DoNotOptimize(d.SessionNumber());
            benchmark::DoNotOptimize(d.Summ1());
            benchmark::DoNotOptimize(d.FiscalSignAsString());
            benchmark::DoNotOptimize(d.OFDTicketReceived());
        }
    }
    state.counters["documents/s"] = benchmark::Counter(double(Documents), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BareFindDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
