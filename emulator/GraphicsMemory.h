#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <array>

// The printer's graphics memory: numbered lines of dots in two buffers, the extended graphics (0) and
// the 512 graphics (1). A line holds up to the print width's bytes, byte i the dots 8i to 8i + 7, the
// leftmost in bit 0. The printer's memory, not the register's: never saved.
class TGraphicsMemory
{
public:
    static constexpr int BufferCount = 2;
    static constexpr int LineCount = 1200;  // lines 1 to this in each buffer

    static bool ValidBuffer(int buffer) { return buffer >= 0 && buffer < BufferCount; }
    static bool ValidRange(int first, int last) { return first >= 1 && first <= last && last <= LineCount; }

    // Rows from line `first` on, each cut to `widthBytes`; false (nothing loaded) when a row falls
    // outside the lines or the buffer is none.
    bool Load(int buffer, int first, const QList<QByteArray> &rows, int widthBytes);
    QByteArray Line(int buffer, int line) const;
    // Lines first to last as a black-on-white picture `widthBytes` * 8 dots wide.
    QImage Picture(int buffer, int first, int last, int widthBytes) const;
    void Clear();

private:
    std::array<QList<QByteArray>, BufferCount> FLines;
};

// Rows of line data as a black-on-white picture `widthBytes` * 8 dots wide.
QImage DotsPicture(const QList<QByteArray> &rows, int widthBytes);
