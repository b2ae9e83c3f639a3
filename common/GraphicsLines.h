#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>

// Pictures as the register's graphics take them: rows packed into line data (byte i holds the dots
// 8i to 8i + 7, the leftmost in bit 0; a dot is printed only for a pixel of exactly black RGB, alpha
// ignored), and the two conversions to black and white. No widgets: the pages and the emulator share it.

// Progress of a conversion: position out of maximum.
using TGraphicsProgress = std::function<void(int position, int maximum)>;

// The buffer types of graphics memory, as the combo box "Графический буфер:" lists them.
enum TGraphBufferType { ExtendedGraphicsBuffer = 0, Graphics512Buffer = 1 };

// Squared brightness, R² + G² + B².
int GetPixelColor(QRgb color);
// Sum brightness, R + G + B.
int ColorToInt(QRgb color);

// The rows of one picture packed into line data: the picture is converted once and its scanlines read.
class TLinePacker
{
public:
    explicit TLinePacker(const QImage &picture);

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    // 40 bytes for the extended buffer, 64 for any other; fitted: no more than the width needs.
    int LineLength(int bufferType, bool fitted) const;
    // Row y, exactly LineLength bytes.
    QByteArray GetLineData(int y, int bufferType, bool fitted = false) const;
    // Row y in `length` bytes, whatever the width: dots past it are 0.
    QByteArray Row(int y, int length) const;

    struct TBlock
    {
        QByteArray Data;
        int Rows = 0;
        bool ReachedLast = false;  // the block holds the picture's last row
    };
    // Rows first to first + count - 1, never past the last row, concatenated.
    TBlock GetBlockData(int first, int count, int bufferType, bool fitted = false) const;

private:
    void PackRow(int y, uchar *out, int length) const;  // `out` zeroed, `length` bytes

    QImage FImage;  // Format_RGB32
};

// The mean squared brightness of all pixels; 0 for an empty picture.
double GetAvColor(const QImage &picture);
// Global threshold: a pixel darker than the mean (squared brightness below it) becomes black, any other
// white. Progress counts columns, 0 to the width. The result is one bit a pixel (Format_Mono).
QImage MonochromeImage(const QImage &picture, const TGraphicsProgress &progress = {});
// Neighbourhood: a pixel inside the border becomes black when 8 times its sum brightness is below the sum
// of its eight neighbours', all decided from the unchanged picture; the border is white. Progress
// counts 0 to twice the width (deciding, then writing). One bit a pixel.
QImage MonochromeImage2(const QImage &picture, const TGraphicsProgress &progress = {});
