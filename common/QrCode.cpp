#include "QrCode.h"

#include <memory>
#include <qrencode.h>

namespace {

constexpr int QuietZone = 2;

} // namespace

std::optional<QImage> QrCodeImage(const QByteArray &data)
{
    if (data.isEmpty())
        return std::nullopt;
    // The string form picks numeric, alphanumeric and byte modes by itself but stops at a NUL byte:
    // data carrying one goes whole in byte mode.
    QRcode *raw = data.contains('\0')
                      ? QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                                          0, QR_ECLEVEL_L)
                      : QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(raw, &QRcode_free);
    if (!code)
        return std::nullopt;
    const int modules = code->width;
    const int size = modules + 2 * QuietZone;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < modules; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y + QuietZone)) + QuietZone;
        const unsigned char *row = code->data + qsizetype(y) * modules;
        for (int x = 0; x < modules; ++x)
            if (row[x] & 1)
                line[x] = qRgb(0, 0, 0);
    }
    return image;
}
