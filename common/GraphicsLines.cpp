#include "GraphicsLines.h"

#include <cmath>
#include <vector>

namespace {

constexpr int ExtendedLineLength = 40;  // 320 dots
constexpr int WideLineLength = 64;      // 512 dots
constexpr int MaxRow32 = 22000;         // pixels whose squared brightness 32 bits can sum

// The brightness measures, local so that the loops inline them (an exported function in a shared
// library may be interposed, and is then called pixel by pixel).
int Squared(QRgb color)
{
    return qRed(color) * qRed(color) + qGreen(color) * qGreen(color) + qBlue(color) * qBlue(color);
}

int Sum(QRgb color)
{
    return qRed(color) + qGreen(color) + qBlue(color);
}

bool IsBlack(QRgb pixel)
{
    return (pixel & 0x00FFFFFF) == 0;
}

QImage Rgb32(const QImage &picture)
{
    return picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
}

// The register's one-bit picture, all white: index 1 is black.
QImage WhiteMono(int width, int height)
{
    QImage result(width, height, QImage::Format_Mono);
    result.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    result.fill(0);
    return result;
}

// Progress told once a row: `done` of `rows` rows is that share of `span` past `from`, out of `maximum`.
// Going by rows keeps the column scale while reading memory in order.
void Tell(const TGraphicsProgress &progress, int from, int done, int rows, int span, int maximum)
{
    if (progress)
        progress(from + int(qint64(done) * span / qMax(rows, 1)), maximum);
}

} // namespace

int GetPixelColor(QRgb color)
{
    return Squared(color);
}

int ColorToInt(QRgb color)
{
    return Sum(color);
}

TLinePacker::TLinePacker(const QImage &picture) : FImage(Rgb32(picture)) {}

int TLinePacker::LineLength(int bufferType, bool fitted) const
{
    const int length = bufferType == ExtendedGraphicsBuffer ? ExtendedLineLength : WideLineLength;
    return fitted ? qMin(length, (Width() + 7) / 8) : length;
}

QByteArray TLinePacker::GetLineData(int y, int bufferType, bool fitted) const
{
    return Row(y, LineLength(bufferType, fitted));
}

QByteArray TLinePacker::Row(int y, int length) const
{
    QByteArray data(length, '\0');
    if (y >= 0 && y < Height())
        PackRow(y, reinterpret_cast<uchar *>(data.data()), length);
    return data;
}

void TLinePacker::PackRow(int y, uchar *out, int length) const
{
    const auto *line = reinterpret_cast<const QRgb *>(FImage.constScanLine(y));
    const int dots = qMin(Width(), length * 8);
    const int whole = dots / 8;
    for (int i = 0; i < whole; ++i, line += 8) {
        unsigned byte = 0;
        for (int j = 0; j < 8; ++j)
            byte |= unsigned((line[j] & 0x00FFFFFF) == 0) << j;
        out[i] = uchar(byte);
    }
    for (int j = 0; j < dots % 8; ++j)
        if (IsBlack(line[j]))
            out[whole] |= uchar(1 << j);
}

TLinePacker::TBlock TLinePacker::GetBlockData(int first, int count, int bufferType, bool fitted) const
{
    TBlock block;
    first = qMax(first, 0);
    const int last = qMin(qint64(first) + qMax(count, 0), qint64(Height()));
    const int length = LineLength(bufferType, fitted);
    block.Rows = qMax(last - first, 0);
    block.Data = QByteArray(qsizetype(block.Rows) * length, '\0');
    auto *out = reinterpret_cast<uchar *>(block.Data.data());
    for (int y = first; y < last; ++y, out += length)
        PackRow(y, out, length);
    block.ReachedLast = last >= Height();
    return block;
}

double GetAvColor(const QImage &picture)
{
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        return 0;
    const QImage image = Rgb32(picture);
    quint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // A row of up to 22,000 pixels fits 32 bits, which the compiler sums several at a time.
        if (image.width() <= MaxRow32) {
            quint32 row = 0;
            for (int x = 0; x < image.width(); ++x)
                row += quint32(Squared(line[x]));
            sum += row;
        } else {
            for (int x = 0; x < image.width(); ++x)
                sum += quint64(Squared(line[x]));
        }
    }
    return double(sum) / (double(image.width()) * double(image.height()));
}

QImage MonochromeImage(const QImage &picture, const TGraphicsProgress &progress)
{
    const QImage image = Rgb32(picture);
    const int width = image.width();
    const int height = image.height();
    const double mean = GetAvColor(image);
    // Squared brightness is whole: below the mean is below its ceiling, and a pixel equal to it stays white.
    const int limit = int(std::ceil(mean));  // at most 3 * 255²
    QImage result = WhiteMono(width, height);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *mono = result.scanLine(y);
        for (int x = 0; x < width / 8 * 8; x += 8) {
            unsigned byte = 0;
            for (int j = 0; j < 8; ++j)
                byte |= unsigned(Squared(line[x + j]) < limit) << (7 - j);
            mono[x >> 3] = uchar(byte);
        }
        for (int x = width / 8 * 8; x < width; ++x)
            mono[x >> 3] |= uchar(unsigned(Squared(line[x]) < limit) << (7 - (x & 7)));
        Tell(progress, 0, y + 1, height, width, width);
    }
    return result;
}

QImage MonochromeImage2(const QImage &picture, const TGraphicsProgress &progress)
{
    const QImage image = Rgb32(picture);
    const int width = image.width();
    const int height = image.height();
    // Sum brightness of three rows at a time, read once each; decisions go to a separate picture, so
    // every pixel is judged against the unchanged one.
    std::vector<int> rows[3];
    const auto sums = [&](int y, std::vector<int> &row) {
        row.resize(size_t(width));
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            row[size_t(x)] = Sum(line[x]);
    };
    QImage result = WhiteMono(width, height);
    if (height >= 3 && width >= 3) {
        sums(0, rows[0]);
        sums(1, rows[1]);
    }
    for (int y = 1; y < height - 1 && width >= 3; ++y) {
        sums(y + 1, rows[(y + 1) % 3]);
        const int *above = rows[(y - 1) % 3].data();
        const int *here = rows[y % 3].data();
        const int *below = rows[(y + 1) % 3].data();
        uchar *mono = result.scanLine(y);
        for (int x = 1; x < width - 1; ++x) {
            const int around = above[x - 1] + above[x] + above[x + 1] + here[x - 1] + here[x + 1]
                               + below[x - 1] + below[x] + below[x + 1];
            mono[x >> 3] |= uchar(unsigned(8 * here[x] < around) << (7 - (x & 7)));
        }
        Tell(progress, 0, y + 1, height, width, 2 * width);
    }
    Tell(progress, 0, height, height, width, 2 * width);
    // The decisions are written as they were made: the second pass is the picture already built.
    Tell(progress, width, height, height, width, 2 * width);
    return result;
}
