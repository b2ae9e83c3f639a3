// A 1000x4000 picture of mixed greys: its rows packed for the register's graphics and its two
// conversions to black and white, beside a memcpy of the same 16 MB of pixels.
// Goals: packing within 4 times the memcpy, MonochromeImage within 12 times, MonochromeImage2 within 25.
#include "GraphicsLines.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

constexpr int Width = 1000;
constexpr int Height = 4000;

const QImage &Greys()
{
    static const QImage picture = [] {
        QImage image(Width, Height, QImage::Format_RGB32);
        quint32 seed = 12345;
        for (int y = 0; y < Height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < Width; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int grey = int(seed >> 24) & 0xFF;
                line[x] = grey < 32 ? qRgb(0, 0, 0) : qRgb(grey, grey, grey);
            }
        }
        return image;
    }();
    return picture;
}

void BM_Memcpy(benchmark::State &state)
{
    const QImage &picture = Greys();
    std::vector<uchar> copy(size_t(picture.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(copy.data(), picture.constBits(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

// Every row packed as the 512 load packs it, fitted to the width (64 bytes, the first 512 dots).
void BM_PackAllRows(benchmark::State &state)
{
    const TLinePacker packer(Greys());
    for (auto _ : state)
        benchmark::DoNotOptimize(packer.GetBlockData(0, Height, Graphics512Buffer, true).Data);
}
BENCHMARK(BM_PackAllRows)->Unit(benchmark::kMillisecond);

void BM_MonochromeImage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MonochromeImage(Greys()));
}
BENCHMARK(BM_MonochromeImage)->Unit(benchmark::kMillisecond);

// The mean alone: the first of MonochromeImage's two passes.
void BM_GetAvColor(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GetAvColor(Greys()));
}
BENCHMARK(BM_GetAvColor)->Unit(benchmark::kMillisecond);

void BM_MonochromeImage2(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MonochromeImage2(Greys()));
}
BENCHMARK(BM_MonochromeImage2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
