/*
 * Decodes barcodes from pictures a test printed, using zxing-cpp, and measures where the ink lies
 * on them. Both decoders share Decode, which pads the picture with white, makes it grayscale and
 * asks for a thorough search.
 */
#include "BarcodeReader.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QPainter>

namespace {

// In pixels, on every side. Example: a 100×50 picture is decoded as 180×130.
constexpr int Margin = 40;

ZXing::Result Decode(const QImage &picture)
{
    QImage framed(picture.width() + 2 * Margin, picture.height() + 2 * Margin, QImage::Format_Grayscale8);
    framed.fill(Qt::white);
    {
        QPainter painter(&framed);
        // The painter ends with this scope, so the drawing is finished before the bits are handed
        // to zxing.
        painter.drawImage(Margin, Margin, picture.convertToFormat(QImage::Format_Grayscale8));
    }
    // The stride is given as bytesPerLine, because Qt pads each scan line and width alone would
    // skew the rows.
    const ZXing::ImageView view(framed.constBits(), framed.width(), framed.height(), ZXing::ImageFormat::Lum,
                                int(framed.bytesPerLine()));
    return ZXing::ReadBarcode(view, ZXing::DecodeHints().setTryHarder(true));
}

} // namespace

TReadBarcode ReadBarcode(const QImage &picture)
{
    const ZXing::Result result = Decode(picture);
    if (!result.isValid())
        return {};
    // A picture with no readable code gives an empty format and an empty text.
    return {QString::fromLatin1(ZXing::ToString(result.format())), QString::fromStdString(result.text())};
}

QByteArray ReadBarcodeBytes(const QImage &picture)
{
    const ZXing::Result result = Decode(picture);
    if (!result.isValid())
        return {};
    return QByteArray(reinterpret_cast<const char *>(result.bytes().data()), qsizetype(result.bytes().size()));
}

QRect Ink(const QImage &picture, int top, int bottom)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    // A null rectangle stays null when no pixel is dark. A dark pixel's union with it gives that
    // pixel itself.
    QRect ink;
    // A bottom of -1 stands for the picture's last row; every row is inclusive.
    for (int y = top; y <= (bottom < 0 ? gray.height() - 1 : bottom); ++y) {
        const uchar *line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x)
            if (line[x] < 128)
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}
