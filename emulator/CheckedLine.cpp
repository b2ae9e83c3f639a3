#include "CheckedLine.h"

#include <QtGlobal>
#include <array>

namespace {

constexpr std::array<quint32, 256> CrcTable = [] {
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        table[i] = crc;
    }
    return table;
}();

QByteArray Checksum(const char *text, qsizetype size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        crc = CrcTable[(crc ^ quint8(text[i])) & 0xFF] ^ (crc >> 8);
    return QByteArray::number(~crc, 16).rightJustified(8, '0');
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
    if (blank < 0 || body.mid(blank + 1) != Checksum(body.constData(), blank))
        return false;
    text = body.left(blank);
    return true;
}
