// 10,000 one-item receipts through "Тестовые чеки" on a register that saves its state in a temporary
// folder, beside the same driver calls made bare on a register kept in memory; the call record off,
// no paper window. Goals: the page within 1.5 times the bare calls; on the saved register (every
// change in its files before it is answered) within 2 times the page on a register in memory; the
// process's resident memory after 10,000 receipts within 30 MB of that after 1,000.
#include "Emulator.h"
#include "tests/EmulatorFixtures.h"
#include "PageBenchmarks.h"
#include "ReceiptsPrintingPages.h"
#include "bench/core/untDriver.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Receipts = 10000;
constexpr int FirstReceipts = 1000;

namespace D = TarvinDispId;

// A fresh register registered with the tax service, saved at `statePath` (empty: in memory).
void FreshFiscalRegister(const QString &statePath)
{
    FreeDriver();
    Emulator().Reset();
    Emulator().UseFor(TEmulatorUse::Benchmarks);
    RegisterEmulatedTarvin();
    if (!statePath.isEmpty())
        UseSavedRegister(statePath);
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    MakeRegisterFiscal(*device);
}

// The resident memory of the process in MB, from the kernel's status of it.
double ResidentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

TPage *MakeMultiReceiptPage()
{
    for (const TPageGroup &group : ReceiptsPrintingPageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, "Тестовые чеки") == 0)
                return CreatePage(row, nullptr);
    return nullptr;
}

// The page's run of `count` receipts; false when it ended early.
bool RunPage(TPage &page, int count)
{
    page.findChild<QSpinBox *>(QStringLiteral("seReceiptCount"))->setValue(count);
    page.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    return page.findChild<QLineEdit *>(QStringLiteral("edtRecCount"))->text() == QString::number(count);
}

// state.range(0): 1 the register saved in a temporary folder, 0 kept in memory (the page's own share).
void BM_PageReceipts(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        FreshFiscalRegister(state.range(0) ? dir.filePath(QStringLiteral("register.json")) : QString());
        std::unique_ptr<TPage> page(MakeMultiReceiptPage());
        state.ResumeTiming();
        if (!RunPage(*page, FirstReceipts))
            state.SkipWithError("the first run ended early");
        state.counters["rss_1000_MB"] = ResidentMB();
        if (!RunPage(*page, Receipts - FirstReceipts))
            state.SkipWithError("the second run ended early");
        state.counters["rss_10000_MB"] = ResidentMB();
        state.PauseTiming();
        page.reset();
        FreeDriver();
        state.ResumeTiming();
    }
    state.counters["growth_MB"] = state.counters["rss_10000_MB"] - state.counters["rss_1000_MB"];
    state.counters["receipts/s"] = benchmark::Counter(double(Receipts), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PageReceipts)->ArgName("saved")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The page's calls for the same receipts, in its order, on a register kept in memory.
void BM_BareReceiptsInMemory(benchmark::State &state)
{
    static constexpr TDispId sums[] = {D::Summ1,  D::Summ2,  D::Summ3,  D::Summ4,  D::Summ5,  D::Summ6,  D::Summ7,
                                       D::Summ8,  D::Summ9,  D::Summ10, D::Summ11, D::Summ12, D::Summ13, D::Summ14,
                                       D::Summ15, D::Summ16, D::Summ17, D::Summ18, D::Summ19, D::Summ20};
    static constexpr TDispId taxValues[] = {D::TaxValue1, D::TaxValue2, D::TaxValue3, D::TaxValue4, D::TaxValue5,
                                            D::TaxValue6, D::TaxValue7, D::TaxValue8, D::TaxValue9, D::TaxValue10};
    for (auto _ : state) {
        state.PauseTiming();
        FreshFiscalRegister(QString());
        TDriver &d = Driver();
        state.ResumeTiming();
        bool ok = d.LockPort() == 0 && d.GetECRStatus() == 0 && d.WaitForPrinting() == 0;
        for (int i = 1; ok && i <= Receipts; ++i) {
            d.CheckType = 0;
            ok = d.OpenCheck() == 0;
            d.Price = Currency::FromInt(100);
            d.Quantity = 1.0;
            d.Department = 0;
            d.Tax1 = 1;
            d.PaymentTypeSign = 1;
            d.PaymentItemSign = 1;
            d.Tax2 = 0;
            d.Tax3 = 0;
            d.Tax4 = 0;
            d.Summ1 = Currency();
            d.Summ2 = Currency();
            d.BarCode = QString::number(i);
            d.Summ1Enabled = false;
            d.TaxValueEnabled = false;
            d.CheckType = 1;
            d.StringForPrinting = QStringLiteral("1 Товар");
            ok = ok && d.FNOperation() == 0;
            d.StringForPrinting = QStringLiteral("Чек #%1 ").arg(i);
            ok = ok && d.CheckSubTotal() == 0;
            const Currency total = d.Summ1();
            for (TDispId id : sums)
                d.SetCurrencyProp(id, Currency());
            d.Summ1 = total;
            d.Tax1 = 0;
            d.Tax2 = 0;
            d.Tax3 = 0;
            d.Tax4 = 0;
            d.RoundingSumm = 0;
            for (TDispId id : taxValues)
                d.SetCurrencyProp(id, Currency());
            d.DiscountOnCheck = 0;
            d.TaxType = 1;
            ok = ok && d.FNCloseCheckEx() == 0 && d.WaitForPrinting() == 0;
        }
        ok = ok && d.WaitForPrinting() == 0 && d.UnlockPort() == 0;
        if (!ok)
            state.SkipWithError("a receipt was refused");
        state.PauseTiming();
        FreeDriver();
        state.ResumeTiming();
    }
    state.counters["receipts/s"] = benchmark::Counter(double(Receipts), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BareReceiptsInMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
