// The report of "Полное состояние" through its button on the emulated model with the most table
// fields, and on that model with ten times its table rows, without exchange time and with the call
// record off, beside the same driver calls made bare: what the page's loop (the hold, letting window
// messages run, the memo lines shown) costs. Goal: within 2 times.
#include "Emulator.h"
#include "PageBenchmarks.h"
#include "StatusFsPages.h"
#include "bench/core/untDriver.h"

#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

int FieldCount(const TModelProfile &profile)
{
    int count = 0;
    for (const TTableDef &table : profile.Tables)
        count += table.Rows * int(table.Fields.size());
    return count;
}

const TModelProfile &Largest()
{
    const auto profiles = ModelProfiles();
    static const TModelProfile &largest = *std::max_element(
        profiles.cbegin(), profiles.cend(),
        [](const TModelProfile &a, const TModelProfile &b) { return FieldCount(a) < FieldCount(b); });
    return largest;
}

// Kept for the whole run: the emulated register keeps its model by reference.
const TModelProfile &TenfoldRows()
{
    static const TModelProfile profile = [] {
        TModelProfile tenfold = Largest();
        tenfold.Key = QStringLiteral("tenfold");
        for (TTableDef &table : tenfold.Tables)
            table.Rows *= 10;
        return tenfold;
    }();
    return profile;
}

// A fresh register of the model behind a fresh driver, with neither record nor exchange time.
void UseModel(const TModelProfile &profile)
{
    FreeDriver();
    Emulator().Reset(profile);
    Emulator().UseFor(TEmulatorUse::Benchmarks);
}

TPage *MakeFullStatusPage()
{
    for (const TPageGroup &group : StatusFsPageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, "Полное состояние") == 0)
                return CreatePage(row, nullptr);
    return nullptr;
}

void BM_FullStatusPage(benchmark::State &state, const TModelProfile &(*model)())
{
    UseModel(model());
    std::unique_ptr<TPage> page(MakeFullStatusPage());
    auto *report = page->findChild<QPushButton *>(QStringLiteral("btnFullEcrStatus"));
    for (auto _ : state)
        report->click();
}

// The report's driver calls, its property writes and the reads of what its lines show, in its order.
void BM_BareCalls(benchmark::State &state, const TModelProfile &(*model)())
{
    UseModel(model());
    TDriver &d = Driver();
    TTarvin &control = d;
    for (auto _ : state) {
        d.GetDeviceMetrics();
        d.GetECRStatus();
        for (int param : {28, 71}) {
            d.ModelParamNumber = param;
            d.ReadModelParamValue();
            benchmark::DoNotOptimize(d.ModelParamValue());
        }
        d.GetDeviceMetrics();
        d.GetShortECRStatus();
        d.GetDeviceMetrics();
        bool tablesEnd = false;
        for (int table = 1; !tablesEnd; ++table) {
            d.TableNumber = table;
            if (d.GetTableStruct() != 0)
                break;
            benchmark::DoNotOptimize(d.TableName());
            d.TableNumber = table;
            d.GetTableStruct();
            const int rows = d.RowNumber();
            const int fields = d.FieldNumber();
            for (int row = 1; row <= rows && !tablesEnd; ++row)
                for (int field = 1; field <= fields && !tablesEnd; ++field) {
                    d.TableNumber = table;
                    d.RowNumber = row;
                    d.FieldNumber = field;
                    tablesEnd = d.GetFieldStruct() != 0;
                    benchmark::DoNotOptimize(d.FieldName());
                    tablesEnd = tablesEnd || control.ReadTable() != 0;
                    benchmark::DoNotOptimize(d.ValueOfFieldString());
                }
        }
        for (int number = 0; number <= 255; ++number) {
            d.RegisterNumber = number;
            d.GetCashReg();
            benchmark::DoNotOptimize(d.NameCashReg());
            benchmark::DoNotOptimize(d.ContentsOfCashRegister());
        }
        for (int number = 0; number <= 255; ++number) {
            d.RegisterNumber = number;
            if (d.GetOperationReg() != 0)
                break;
            benchmark::DoNotOptimize(d.NameOperationReg());
            benchmark::DoNotOptimize(d.ContentsOfOperationRegister());
        }
    }
}

BENCHMARK_CAPTURE(BM_FullStatusPage, Largest, &Largest)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BareCalls, Largest, &Largest)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FullStatusPage, TenfoldRows, &TenfoldRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BareCalls, TenfoldRows, &TenfoldRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
