// The bench's hex and sum routines beside Qt's own hex conversions on the same data.
// Goal: HexToBytes and BytesToHex within 3 times QByteArray::fromHex / toHex on a 64 KiB block.
#include "BinUtils.h"
#include "untUtil.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int BlockSize = 64 * 1024;

const QByteArray &Block()
{
    static const QByteArray block = [] {
        QByteArray bytes(BlockSize, Qt::Uninitialized);
        quint32 seed = 12345;
        for (char &b : bytes) {
            seed = seed * 1103515245u + 12345u;
            b = char(seed >> 16);
        }
        return bytes;
    }();
    return block;
}

// The block as the bench shows it ("01 AB ..."), and as Qt writes it with the same separator.
const QString &BlockText()
{
    static const QString text = BytesToHex(Block());
    return text;
}

const QByteArray &BlockTextLatin1()
{
    static const QByteArray text = Block().toHex(' ');
    return text;
}

void SetBlockCounters(benchmark::State &state)
{
    state.SetBytesProcessed(state.iterations() * BlockSize);
}

void BM_HexToBytes(benchmark::State &state)
{
    const QString &text = BlockText();
    for (auto _ : state)
        benchmark::DoNotOptimize(HexToBytes(text));
    SetBlockCounters(state);
}
BENCHMARK(BM_HexToBytes);

void BM_QtFromHex(benchmark::State &state)
{
    const QByteArray &text = BlockTextLatin1();
    for (auto _ : state)
        benchmark::DoNotOptimize(QByteArray::fromHex(text));
    SetBlockCounters(state);
}
BENCHMARK(BM_QtFromHex);

void BM_BytesToHex(benchmark::State &state)
{
    const QByteArray &block = Block();
    for (auto _ : state)
        benchmark::DoNotOptimize(BytesToHex(block));
    SetBlockCounters(state);
}
BENCHMARK(BM_BytesToHex);

void BM_QtToHex(benchmark::State &state)
{
    const QByteArray &block = Block();
    for (auto _ : state)
        benchmark::DoNotOptimize(block.toHex(' '));
    SetBlockCounters(state);
}
BENCHMARK(BM_QtToHex);

// Sums as users type them: separators of both kinds, thousands blanks, negatives.
const QStringList &SummTexts()
{
    static const QStringList texts = {
        QStringLiteral("0"),         QStringLiteral("1"),       QStringLiteral("12.34"),
        QStringLiteral("1 234,56"),  QStringLiteral("-3"),      QStringLiteral("99999.99"),
        QStringLiteral("0,01"),      QStringLiteral("12.345"),  QStringLiteral("10995116277"),
        QStringLiteral("250 000,5"),
    };
    return texts;
}

void BM_GetSumm(benchmark::State &state)
{
    const QString field = QStringLiteral("Сумма");
    for (auto _ : state)
        for (const QString &text : SummTexts())
            benchmark::DoNotOptimize(GetSumm(text, field));
    state.SetItemsProcessed(state.iterations() * SummTexts().size());
}
BENCHMARK(BM_GetSumm);

// For scale: Qt's own reading of the same texts, without the separators' rewriting.
void BM_QtToDouble(benchmark::State &state)
{
    const QLocale c = QLocale::c();
    for (auto _ : state)
        for (const QString &text : SummTexts())
            benchmark::DoNotOptimize(c.toDouble(text));
    state.SetItemsProcessed(state.iterations() * SummTexts().size());
}
BENCHMARK(BM_QtToDouble);

} // namespace

BENCHMARK_MAIN();
