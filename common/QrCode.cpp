#include "QrCode.h"

#include "BarcodeSymbol.h"

#include <zint.h>

namespace {

constexpr int QuietZone = 2;
constexpr int LevelL = 1;

} // namespace

std::optional<QImage> QrCodeImage(const QByteArray &data)
{
    // libzint chooses numeric, alphanumeric and byte segments by itself and takes the bytes as they
    // are, a NUL among them.
    TBarcodeSymbol::TOptions options;
    options.Option1 = LevelL;
    const std::optional<TBarcodeSymbol> code = TBarcodeSymbol::Encode(BARCODE_QRCODE, data, options);
    if (!code)
        return std::nullopt;
    const int modules = code->Columns();
    const int size = modules + 2 * QuietZone;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->Rows(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y + QuietZone)) + QuietZone;
        for (int x = 0; x < modules; ++x)
            if (code->Dark(y, x))
                line[x] = qRgb(0, 0, 0);
    }
    return image;
}
