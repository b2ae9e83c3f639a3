/*
 * Converts fiscal tags to the byte form the fiscal storage takes, and strings to and from code
 * page 866. The factories fill Number, Type and either Value or Raw. Encode turns these into value
 * bytes by type, and ToTLV adds the tag and length. A structure's Encode calls ToTLV on each
 * member, so nesting recurses. Text and PrintedValue render the same fields, and GivenAsBytes
 * decides when Raw is shown instead of Value.
 */
#include "FiscalTag.h"

#include <QStringList>
#include <cmath>

namespace {

// Writes the low byte first and stops only when the value is used up and at least minimum bytes
// are out, so nothing is cut off: 0x12C with minimum 1 gives 2C 01, and 5 with minimum 4 gives 05
// 00 00 00.
QByteArray LittleEndian(quint64 value, int minimum)
{
    QByteArray bytes;
    do {
        bytes.append(char(value & 0xFF));
        value >>= 8;
    } while (value != 0 || bytes.size() < minimum);
    return bytes;
}

// A value held as its bytes rather than as a number or text.
bool GivenAsBytes(const TFiscalTag &tag)
{
    switch (tag.Type) {
    case TFiscalTag::BitField:
    case TFiscalTag::ByteArray: return true;
    case TFiscalTag::Vln: return !tag.Raw.isEmpty();
    case TFiscalTag::Structure: return tag.Members.isEmpty() && !tag.Raw.isEmpty();
    default: return false;
    }
}

} // namespace

QByteArray ToCodePage866(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Each UTF-16 unit is mapped on its own, so the output has exactly one byte per unit, and any
    // unit outside the table becomes a single '?'.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            bytes.append(char(u));
        else if (u >= 0x0410 && u <= 0x042F)  // А..Я
            bytes.append(char(0x80 + (u - 0x0410)));
        else if (u >= 0x0430 && u <= 0x043F)  // а..п
            bytes.append(char(0xA0 + (u - 0x0430)));
        else if (u >= 0x0440 && u <= 0x044F)  // р..я
            bytes.append(char(0xE0 + (u - 0x0440)));
        else if (u == 0x0401)
            bytes.append(char(0xF0));
        else if (u == 0x0451)
            bytes.append(char(0xF1));
        else if (u == 0x2116)  // №
            bytes.append(char(0xFC));
        else
            bytes.append('?');
    }
    return bytes;
}

QString FromCodePage866(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const quint8 b = quint8(byte);
        // Only the ranges below match ToCodePage866; any other byte from 0x80 up, such as
        // 0xB0..0xDF, reads back as '?'.
        if (b < 0x80)
            text.append(QChar(b));
        else if (b <= 0x9F)  // А..Я
            text.append(QChar(0x0410 + (b - 0x80)));
        else if (b <= 0xAF)  // а..п
            text.append(QChar(0x0430 + (b - 0xA0)));
        else if (b >= 0xE0 && b <= 0xEF)  // р..я
            text.append(QChar(0x0440 + (b - 0xE0)));
        else if (b == 0xF0)
            text.append(QChar(0x0401));
        else if (b == 0xF1)
            text.append(QChar(0x0451));
        else if (b == 0xFC)
            text.append(QChar(0x2116));
        else
            text.append(QLatin1Char('?'));
    }
    return text;
}

bool TFiscalTag::IsKnownType(int type)
{
    return type == Byte || type == UInt16 || type == UInt32 || type == Vln || type == BitField || type == UnixTime
           || type == String || type == Structure || type == ByteArray || type == Fvln;
}

TFiscalTag TFiscalTag::OfByte(int number, int value)
{
    return {number, Byte, OleVariant(value), {}, {}};
}

TFiscalTag TFiscalTag::OfUInt32(int number, quint32 value)
{
    // The Integer variant carries the unsigned bits.
    return {number, UInt32, OleVariant(qint32(value)), {}, {}};
}

TFiscalTag TFiscalTag::OfText(int number, const QString &value)
{
    return {number, String, OleVariant(value), {}, {}};
}

TFiscalTag TFiscalTag::OfTime(int number, const QDateTime &value)
{
    return {number, UnixTime, OleVariant(TDateTime::FromDateTime(value)), {}, {}};
}

bool TFiscalTag::IsEmptyText() const
{
    // Goes through Encode, so a string counts as empty only when its encoded bytes are empty; any
    // other type is never empty text.
    QByteArray value;
    return Type == String && Encode(value) && value.isEmpty();
}

TFiscalTag TFiscalTag::OfBytes(int number, const QByteArray &value)
{
    return {number, ByteArray, OleVariant(), {}, value};
}

bool TFiscalTag::Encode(QByteArray &value) const
{
    switch (Type) {
    case Byte: {
        qint32 number = 0;
        // Out-of-range values are refused rather than wrapped: 256 as Byte or 65536 as UInt16
        // makes Encode return false.
        if (Value.ToInteger(number).Failed() || number < 0 || number > 255)
            return false;
        value = QByteArray(1, char(number));
        return true;
    }
    case UInt16: {
        qint32 number = 0;
        if (Value.ToInteger(number).Failed() || number < 0 || number > 0xFFFF)
            return false;
        value = LittleEndian(quint32(number), 2);
        return true;
    }
    case UInt32: {
        qint32 number = 0;
        if (Value.ToInteger(number).Failed())
            return false;
        // Casting back to quint32 restores the bits: -1 in the variant is written FF FF FF FF.
        value = LittleEndian(quint32(number), 4);
        return true;
    }
    case Vln: {
        if (!Raw.isEmpty()) {
            value = Raw;
            return Raw.size() <= 8;
        }
        QString digits;
        Value.ToWideString(digits);
        bool ok = false;
        // Whitespace around the digits is allowed; text that toULongLong rejects fails. For
        // example, "300" gives 2C 01.
        const quint64 number = digits.trimmed().toULongLong(&ok);
        if (!ok)
            return false;
        value = LittleEndian(number, 1);
        return true;
    }
    case UnixTime: {
        TDateTime dateTime;
        if (Value.ToDateTime(dateTime).Failed())
            return false;
        // 25569 is the OLE day count of 1970-01-01, so the day number becomes Unix seconds:
        // 25570.5 gives 129600, written 40 FA 01 00. Moments before 1970 or past 32 bits are
        // refused.
        const qint64 seconds = std::llround((dateTime.Value - 25569.0) * 86400.0);
        if (seconds < 0 || seconds > 0xFFFFFFFFLL)
            return false;
        value = LittleEndian(quint64(seconds), 4);
        return true;
    }
    case String: {
        QString text;
        Value.ToWideString(text);
        value = ToCodePage866(text);
        return true;
    }
    case BitField:
        value = Raw;
        return !Raw.isEmpty() && Raw.size() <= 8;
    case ByteArray:
        value = Raw;
        return true;
    case Structure:
        // Members take precedence over Raw; with neither set, the structure encodes as zero bytes
        // and still succeeds.
        if (!Members.isEmpty() || Raw.isEmpty()) {
            value.clear();
            for (const TFiscalTag &member : Members)
                value += member.ToTLV();
        } else {
            value = Raw;
        }
        return true;
    case Fvln: {
        double number = 0;
        if (Value.ToDouble(number).Failed() || number < 0 || !std::isfinite(number))
            return false;
        // The fewest decimals that keep the value, at most eight.
        int point = 0;
        double scaled = number;
        // Multiplies by ten until the scaled value is whole within 1e-9 or eight places are used:
        // 12.34 stops at point 2 with 1234, giving 02 D2 04. Anything finer than eight places is
        // rounded at the last step.
        while (point < 8 && std::fabs(scaled - std::round(scaled)) > 1e-9) {
            scaled *= 10;
            ++point;
        }
        if (scaled > 1.8e19)
            return false;
        value = QByteArray(1, char(point)) + LittleEndian(quint64(std::llround(scaled)), 1);
        return true;
    }
    default:
        return false;
    }
}

QByteArray TFiscalTag::ToTLV() const
{
    QByteArray value;
    Encode(value);
    // Number and length are each kept to 16 bits: tag 1008 with the text "ab" gives F0 03 02 00 61
    // 62.
    return LittleEndian(quint16(Number), 2) + LittleEndian(quint16(value.size()), 2) + value;
}

QString TFiscalTag::Text() const
{
    QString text = QStringLiteral("%1:%2").arg(Number).arg(Type);
    // A structure lists its members in braces unless it was given whole as Raw; in that case it
    // falls through to the hex form used for other byte values.
    if (Type == Structure && !GivenAsBytes(*this)) {
        QStringList members;
        for (const TFiscalTag &member : Members)
            members << member.Text();
        return text + QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    if (GivenAsBytes(*this))
        return text + QLatin1Char('=') + QString::fromLatin1(Raw.toHex(' ').toUpper());
    return text + QLatin1Char('=') + Value.DebugText();
}

QString TFiscalTag::PrintedValue() const
{
    // A structure always prints Raw in hex, whatever Members hold. A Unix time that converts
    // prints as day.month.year hours:minutes, and everything else prints Value as text.
    if (Type == Structure || GivenAsBytes(*this))
        return QString::fromLatin1(Raw.toHex(' ').toUpper());
    TDateTime moment;
    if (Type == UnixTime && !Value.ToDateTime(moment).Failed())
        return moment.ToDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    QString text;
    Value.ToWideString(text);
    return text;
}
