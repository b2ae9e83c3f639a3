#include "BinUtils.h"

#include <array>
#include <cmath>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// What a character is to the hex reader: a digit's value, or one of these.
constexpr quint8 Trimmed = 16;
constexpr quint8 Blank = 17;
constexpr quint8 Invalid = 18;

// Trimming drops the blank and the control characters below it; only the blank ends a token.
constexpr std::array<quint8, 128> MakeHexClasses()
{
    std::array<quint8, 128> classes{};
    for (int c = 0; c < 128; ++c) {
        if (c < ' ')
            classes[c] = Trimmed;
        else if (c == ' ')
            classes[c] = Blank;
        else if (c >= '0' && c <= '9')
            classes[c] = quint8(c - '0');
        else if (c >= 'A' && c <= 'F')
            classes[c] = quint8(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            classes[c] = quint8(c - 'a' + 10);
        else
            classes[c] = Invalid;
    }
    return classes;
}

constexpr std::array<quint8, 128> HexClasses = MakeHexClasses();

} // namespace

QString BytesToHex(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    QString text(bytes.size() * 3 - 1, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = quint8(bytes[i]);
        if (i > 0)
            *out++ = u' ';
        *out++ = QLatin1Char(HexDigits[b >> 4]);
        *out++ = QLatin1Char(HexDigits[b & 0x0F]);
    }
    return text;
}

QByteArray HexToBytes(const QString &text)
{
    // Every byte takes at least two characters, but for a last single digit.
    QByteArray result(text.size() / 2 + 1, Qt::Uninitialized);
    char *const first = result.data();
    char *out = first;
    // The pending token after trimming starts with a non-blank and is read by its second character,
    // so between steps it is empty or one character: a digit's value or Invalid.
    int pending = -1;
    const auto finish = [&] {
        result.truncate(out - first);
        return result;
    };
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const int kind = c < 128 ? HexClasses[c] : Invalid;
        if (kind == Trimmed || (kind == Blank && pending < 0))
            continue;
        if (kind == Blank) {
            if (pending == Invalid)
                return finish();
            *out++ = char(pending);
            pending = -1;
        } else if (pending < 0) {
            pending = kind;
        } else {
            if (pending == Invalid || kind == Invalid)
                return finish();
            *out++ = char(pending << 4 | kind);
            pending = -1;
        }
    }
    if (pending >= 0 && pending != Invalid)
        *out++ = char(pending);
    return finish();
}

qint64 BinToInt(const QByteArray &data, int pos, int count)
{
    if (pos < 1 || count < 1 || count > 8 || pos > data.size() || data.size() - (pos - 1) < count)
        return 0;
    quint64 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | quint8(data[pos - 1 + i]);
    return qint64(value);
}

QByteArray IntToBin(qint64 value, int count)
{
    if (count < 1 || count > 8)
        return QByteArray();
    QByteArray bytes(count, Qt::Uninitialized);
    auto bits = quint64(value);
    for (int i = 0; i < count; ++i, bits >>= 8)
        bytes[i] = char(bits & 0xFF);
    return bytes;
}

void SetBit(quint8 &b, int bit)
{
    if (bit >= 0 && bit <= 7)
        b = quint8(b | 1u << bit);
}

bool TestBit(qint64 value, int bit)
{
    // The older code shifted by any bit number, which C++ leaves undefined past the width.
    if (bit < 0 || bit > 31)
        return false;
    return (quint64(value) >> bit & 1) != 0;
}

quint16 CRCCITT16(const QByteArray &data, quint16 polynomial, quint16 initial)
{
    quint16 crc = initial;
    for (const char byte : data) {
        crc ^= quint16(quint8(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ polynomial) : quint16(crc << 1);
    }
    return crc;
}

double ExRound(double value, double step)
{
    constexpr double Tolerance = 0.00001;
    const bool negative = value < 0;
    double q = std::trunc((negative ? value - Tolerance : value + Tolerance) / step);
    if (std::fabs(value / step - q) > 0.49999)
        q += negative ? -1 : 1;
    return q * step;
}

quint16 NotificationCRC(const QByteArray &data)
{
    return CRCCITT16(data.left(2) + data.mid(4));
}
