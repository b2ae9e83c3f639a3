/*
 * Builds lines that end in the CRC-32 of their text, and reads back only those whose check holds,
 * so a torn or altered line is refused.
 */
#include "CheckedLine.h"

#include <zlib.h>

namespace {

// CRC-32 (zlib's): the polynomial 0xEDB88320, reflected, starting and ending inverted.
QByteArray Checksum(const char *text, qsizetype size)
{
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(text), uInt(size));
    return QByteArray::number(quint32(crc), 16).rightJustified(8, '0');
}

} // namespace

QByteArray CheckedLine::Make(const QByteArray &text)
{
    return text + ' ' + Checksum(text.constData(), text.size()) + '\n';
}

bool CheckedLine::Read(const QByteArray &line, QByteArray &text)
{
    if (!line.endsWith('\n'))
        return false;
    const QByteArray body = line.chopped(1);
    const qsizetype blank = body.lastIndexOf(' ');
    // The checksum follows the last blank, so the text may hold blanks itself; it must match
    // exactly, lowercase and eight digits.
    if (blank < 0 || body.mid(blank + 1) != Checksum(body.constData(), blank))
        return false;
    text = body.left(blank);
    return true;
}
