/*
 * Keeps rows of dot bytes for each graphics buffer, numbered from one, and turns a range of them
 * into a one-bit picture through DotsPicture.
 */
#include "GraphicsMemory.h"

bool TGraphicsMemory::Load(int buffer, int first, const QList<QByteArray> &rows, int widthBytes)
{
    if (!ValidBuffer(buffer) || rows.isEmpty() || !ValidRange(first, first + int(rows.size()) - 1))
        return false;
    // A buffer's list is grown to LineCount on its first load, and each stored row is cut to
    // widthBytes.
    QList<QByteArray> &lines = FLines[size_t(buffer)];
    if (lines.size() < LineCount)
        lines.resize(LineCount);
    for (qsizetype i = 0; i < rows.size(); ++i)
        lines[first - 1 + i] = rows[i].left(widthBytes);
    return true;
}

QByteArray TGraphicsMemory::Line(int buffer, int line) const
{
    // A line that was never loaded, or lies past the list, comes back empty and draws as white.
    return ValidBuffer(buffer) ? FLines[size_t(buffer)].value(line - 1) : QByteArray();
}

QImage TGraphicsMemory::Picture(int buffer, int first, int last, int widthBytes) const
{
    QList<QByteArray> rows;
    for (int line = first; line <= last; ++line)
        rows << Line(buffer, line);
    return DotsPicture(rows, widthBytes);
}

void TGraphicsMemory::Clear()
{
    for (QList<QByteArray> &lines : FLines)
        lines.clear();
}

QImage DotsPicture(const QList<QByteArray> &rows, int widthBytes)
{
    QImage picture(qMax(widthBytes, 1) * 8, qMax(int(rows.size()), 1), QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.fill(0);
    for (int y = 0; y < rows.size(); ++y) {
        const QByteArray &row = rows[y];
        // Bit 0 of each byte is the leftmost of its eight dots: 0x01 sets x=0 and 0x80 sets x=7.
        // Colour index 1 is black.
        for (int x = 0; x < qMin(int(row.size()), widthBytes) * 8; ++x)
            if (quint8(row[x / 8]) & (1 << (x % 8)))
                picture.setPixel(x, y, 1);
    }
    return picture;
}
