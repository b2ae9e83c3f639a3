// The payment page's QR bitmap of a 300-character link beside the bare encoder on the same text.
// Goal: QrCodeImage within 3 times libzint's ZBarcode_Encode: drawing the modules adds little to encoding.
#include "QrCode.h"

#include <benchmark/benchmark.h>
#include <zint.h>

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

void BM_ZBarcodeEncode(benchmark::State &state)
{
    for (auto _ : state) {
        zint_symbol *symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_QRCODE;
        symbol->option_1 = 1;  // level L
        const int result = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(Link().constData()),
                                           int(Link().size()));
        benchmark::DoNotOptimize(result);
        ZBarcode_Delete(symbol);
    }
}
BENCHMARK(BM_ZBarcodeEncode);

} // namespace

BENCHMARK_MAIN();
