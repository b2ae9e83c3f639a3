// The emulated printer's drawing of a 300-character PDF417 and a QR code of the same data (libzint's
// encoding, then the modules laid on the paper's 576 dots, two a module) beside libzint's own
// encoding and rasterising of them, ZBarcode_Encode_and_Buffer. Goal: within 2 times.
#include "BarcodeDrawing.h"

#include <benchmark/benchmark.h>
#include <zint.h>

namespace {

constexpr int Paper = 576;

const QByteArray &Data()
{
    static const QByteArray data = "https://check.egais.ru?id=" + QByteArray(274, '7');
    return data;
}

void Draw(benchmark::State &state, int symbology)
{
    TBarcodeLook look;
    look.Module = 2;
    for (auto _ : state) {
        const std::optional<TBarcodeSymbol> symbol = TBarcodeSymbol::Encode(symbology, Data(), {});
        std::optional<QImage> picture = DrawBarcode(*symbol, look, Paper);
        if (!picture) {
            state.SkipWithError("the code is wider than the paper");
            break;
        }
        benchmark::DoNotOptimize(picture);
    }
}

void Buffer(benchmark::State &state, int symbology)
{
    for (auto _ : state) {
        zint_symbol *symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->scale = 1.0f;  // two pixels a module
        const int result = ZBarcode_Encode_and_Buffer(
            symbol, reinterpret_cast<const unsigned char *>(Data().constData()), int(Data().size()), 0);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
    }
}

void BM_DrawPdf417(benchmark::State &state)
{
    Draw(state, BARCODE_PDF417);
}
BENCHMARK(BM_DrawPdf417);

void BM_ZBarcodeBufferPdf417(benchmark::State &state)
{
    Buffer(state, BARCODE_PDF417);
}
BENCHMARK(BM_ZBarcodeBufferPdf417);

void BM_DrawQr(benchmark::State &state)
{
    Draw(state, BARCODE_QRCODE);
}
BENCHMARK(BM_DrawQr);

void BM_ZBarcodeBufferQr(benchmark::State &state)
{
    Buffer(state, BARCODE_QRCODE);
}
BENCHMARK(BM_ZBarcodeBufferQr);

} // namespace

BENCHMARK_MAIN();
