// The payment page's QR bitmap of a 300-character link beside the bare encoder on the same text.
// Goal: QrCodeImage within 3 times QRcode_encodeString: drawing the modules adds little to encoding.
#include "QrCode.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>

namespace {

const QByteArray &Link()
{
    static const QByteArray link = "https://pay.kasvel.invalid/p/" + QByteArray(271, '7');
    return link;
}

void BM_QrCodeImage(benchmark::State &state)
{
    for (auto _ : state) {
        std::optional<QImage> image = QrCodeImage(Link());
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_QrCodeImage);

void BM_QRcodeEncodeString(benchmark::State &state)
{
    for (auto _ : state) {
        QRcode *code = QRcode_encodeString(Link().constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
        benchmark::DoNotOptimize(code);
        QRcode_free(code);
    }
}
BENCHMARK(BM_QRcodeEncodeString);

} // namespace

BENCHMARK_MAIN();
