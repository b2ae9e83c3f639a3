// 100,000 datagrams of a register's printout copy through the data event of "Tolvane", the display on,
// beside QPlainTextEdit::appendPlainText of the same decoded texts into a memo of the same line limit:
// what decoding, counting and the label cost beside the memo's own work. Goal: within 2 times. The
// sockets are left out: their reads are the system's, the same with any page.
#include "CodePage.h"
#include "PageBenchmarks.h"
#include "PrintoutEvent.h"
#include "ServicePages.h"
#include "fmuTolvane.h"

#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int Datagrams = 100000;

// Receipt lines as a register sends them, in code page 866 with CR LF.
const QList<QByteArray> &PrintoutDatagrams()
{
    static const QList<QByteArray> datagrams = [] {
        QList<QByteArray> list;
        for (int i = 1; i <= Datagrams; ++i)
            list << Str1251To866(StringToAnsi(QStringLiteral("Строка %1 чека ............ =100.00").arg(i))) + "\r\n";
        return list;
    }();
    return datagrams;
}

std::unique_ptr<TfmTolvane> MakeTolvanePage()
{
    for (const TPageGroup &group : ServicePageGroups())
        for (const TPageEntry &row : group.Pages)
            if (qstrcmp(row.Caption, "Tolvane") == 0)
                return std::unique_ptr<TfmTolvane>(qobject_cast<TfmTolvane *>(CreatePage(row, nullptr)));
    return nullptr;
}

void BM_TolvaneDatagrams(benchmark::State &state)
{
    const QList<QByteArray> &datagrams = PrintoutDatagrams();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TfmTolvane> page = MakeTolvanePage();
        state.ResumeTiming();
        for (const QByteArray &datagram : datagrams)
            page->ServerData(datagram);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TolvaneDatagrams)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_BareAppend(benchmark::State &state)
{
    QStringList texts;
    for (const QByteArray &datagram : PrintoutDatagrams())
        texts << PrintoutLines(datagram, true).join(u'\n');
    for (auto _ : state) {
        state.PauseTiming();
        auto memo = std::make_unique<QPlainTextEdit>();
        memo->setMaximumBlockCount(PrintoutLineLimit);
        state.ResumeTiming();
        for (const QString &text : texts)
            memo->appendPlainText(text);
        state.PauseTiming();
        memo.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareAppend)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
