// A memo of 4,096 lines printed through "Печать" of the page "Текст" on the emulated register, without
// exchange time and with the call record off, beside the same PrintStringWithFont calls made bare: what
// the page's loop (the hold, letting window messages run after each line) costs. Goal: within 1.5 times.
#include "Emulator.h"
#include "PageBenchmarks.h"
#include "PrintMemo.h"
#include "ReceiptsPrintingPages.h"
#include "bench/core/untDriver.h"

#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 4096;

QStringList MemoLines()
{
    QStringList lines;
    for (int i = 1; i <= Lines; ++i)
        lines << QStringLiteral("Строка %1 текста для печати").arg(i);
    return lines;
}

TPage *MakeTextPage()
{
    for (const TPageGroup &group : ReceiptsPrintingPageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, "Текст") == 0)
                return CreatePage(row, nullptr);
    return nullptr;
}

void BM_MemoPrint(benchmark::State &state)
{
    std::unique_ptr<TPage> page(MakeTextPage());
    page->findChild<TPrintMemo *>(QStringLiteral("Memo"))->setPlainText(MemoLines().join(QLatin1Char('\n')));
    auto *print = page->findChild<QPushButton *>(QStringLiteral("btnPrint"));
    for (auto _ : state) {
        print->click();
        Emulator().DefaultRegister()->Tape().Clear();
    }
}
BENCHMARK(BM_MemoPrint)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_BarePrint(benchmark::State &state)
{
    const QStringList lines = MemoLines();
    TDriver &d = Driver();
    for (auto _ : state) {
        d.FontType = 1;
        for (const QString &line : lines) {
            d.StringForPrinting = line;
            benchmark::DoNotOptimize(d.PrintStringWithFont());
        }
        Emulator().DefaultRegister()->Tape().Clear();
    }
}
BENCHMARK(BM_BarePrint)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
