// The dump viewer opened on a 16 MiB image and the cells of its first screen formatted, beside one
// memcpy of the same 16 MiB. Goal: the viewer below the copy, as it touches only the rows it shows.
#include "PageBenchmarks.h"
#include "fmuDump.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int ImageSize = 16 * 1024 * 1024;
// More rows than the viewer's window shows at its size.
constexpr int FirstScreenRows = 40;

const QByteArray &Image()
{
    static const QByteArray image = [] {
        QByteArray data(ImageSize, Qt::Uninitialized);
        quint32 seed = 12345;
        for (char &byte : data) {
            seed = seed * 1103515245u + 12345u;
            byte = char(seed >> 24);
        }
        return data;
    }();
    return image;
}

void BM_ViewerFirstScreen(benchmark::State &state)
{
    const QByteArray &image = Image();
    for (auto _ : state) {
        TfmDump viewer(nullptr, image, {6, QStringLiteral("Память программ")});
        const QAbstractItemModel *model = viewer.findChild<QTableView *>(QStringLiteral("Grid"))->model();
        for (int row = 0; row < FirstScreenRows; ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                benchmark::DoNotOptimize(model->data(model->index(row, column)));
    }
}
BENCHMARK(BM_ViewerFirstScreen)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State &state)
{
    const QByteArray &image = Image();
    QByteArray copy(ImageSize, Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(copy.data(), image.constData(), size_t(ImageSize));
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
