#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

// A barcode as a real decoder (zxing-cpp) reads it off a printed picture: the format by zxing-cpp's
// name of it ("EAN-13", "QRCode", ...) and the text. Both empty when nothing reads.
struct TReadBarcode
{
    QString Format;
    QString Text;
    bool operator==(const TReadBarcode &) const = default;
};

// The picture is read with a white margin around it: a code printed flush with the paper's edge has
// no quiet zone of its own on that side.
TReadBarcode ReadBarcode(const QImage &picture);
// The bytes the code carries, before a character set is guessed for them; empty when nothing reads.
QByteArray ReadBarcodeBytes(const QImage &picture);

// The smallest rectangle holding every black dot of the picture's rows `top` to `bottom` (-1: the last).
QRect Ink(const QImage &picture, int top = 0, int bottom = -1);
