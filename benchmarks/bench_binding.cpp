// The cost of one driver access through the binding into the emulated control, beside a plain
// virtual call. Goal: a property access within 20 times the virtual call, recording off.
#include "Emulator.h"
#include "MorvexLib_TLB.h"

#include <benchmark/benchmark.h>

namespace {

class IPlain
{
public:
    virtual ~IPlain() = default;
    virtual int Value(int id) = 0;
};

class TPlain : public IPlain
{
public:
    int Value(int id) override { return FValue + id; }
    int FValue = 30;
};

struct TFixture
{
    TFixture()
    {
        Emulator().Reset();
        Emulator().Recorder().SetEnabled(false);
        RegisterEmulatedTarvin();
        driver = std::make_unique<TTarvin>();
    }
    std::unique_ptr<TTarvin> driver;
};

TTarvin &Driver()
{
    static TFixture fixture;
    return *fixture.driver;
}

void BM_VirtualCall(benchmark::State &state)
{
    std::unique_ptr<IPlain> plain = std::make_unique<TPlain>();
    IPlain *target = plain.get();
    benchmark::DoNotOptimize(target);
    // Each call takes the previous result, as a caller that uses what it reads: the latency of a call,
    // not the rate at which the processor overlaps independent ones.
    int id = 1;
    for (auto _ : state) {
        id = target->Value(id) & 0xFF;
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(BM_VirtualCall);

void BM_PropertyWriteInteger(benchmark::State &state)
{
    TTarvin &driver = Driver();
    int value = 0;
    for (auto _ : state)
        driver.Password = ++value;
}
BENCHMARK(BM_PropertyWriteInteger);

void BM_PropertyReadInteger(benchmark::State &state)
{
    TTarvin &driver = Driver();
    for (auto _ : state)
        benchmark::DoNotOptimize(driver.Password());
}
BENCHMARK(BM_PropertyReadInteger);

void BM_PropertyReadText(benchmark::State &state)
{
    TTarvin &driver = Driver();
    driver.StringForPrinting = QStringLiteral("Строка для печати");
    for (auto _ : state)
        benchmark::DoNotOptimize(driver.StringForPrinting());
}
BENCHMARK(BM_PropertyReadText);

void BM_MethodCall(benchmark::State &state)
{
    TTarvin &driver = Driver();
    for (auto _ : state)
        benchmark::DoNotOptimize(driver.Beep());
}
BENCHMARK(BM_MethodCall);

} // namespace

BENCHMARK_MAIN();
