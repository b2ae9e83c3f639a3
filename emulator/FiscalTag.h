#pragma once

#include "OleTypes.h"

#include <QByteArray>
#include <QList>

// One fiscal tag as the fiscal storage takes it: its number, type and value, and for a structure
// the tags inside it.
struct TFiscalTag
{
    enum TType {
        Byte = 0, UInt16 = 1, UInt32 = 2, Vln = 3, BitField = 5, UnixTime = 6, String = 7, Structure = 8,
        ByteArray = 9, Fvln = 11
    };

    int Number = 0;
    int Type = String;
    // A byte or a 16-bit number: an integer; a 32-bit number: an integer, past 2^31 as the same bits;
    // VLN: its decimal digits; Unix time: a date-time; string: the text; FVLN: a double; a structure:
    // its members (a structure sent whole carries its TLV bytes instead).
    OleVariant Value;
    QList<TFiscalTag> Members;
    // The value's own bytes: a bit field's, a byte array's, a VLN given as bytes, a structure sent whole.
    QByteArray Raw;

    // Tags of one value.
    static TFiscalTag OfByte(int number, int value);
    static TFiscalTag OfUInt32(int number, quint32 value);
    static TFiscalTag OfText(int number, const QString &value);
    // A moment as the storage keeps it: the register's local time counted as if it were UTC.
    static TFiscalTag OfTime(int number, const QDateTime &value);
    static TFiscalTag OfBytes(int number, const QByteArray &value);

    static bool IsKnownType(int type);
    // A text with nothing in it: what a register leaves out of a document rather than keep empty.
    bool IsEmptyText() const;
    // The value's bytes in the storage's format; false when the value does not fit its type.
    bool Encode(QByteArray &value) const;
    // Tag and length, two bytes each little-endian, then the value.
    QByteArray ToTLV() const;
    // "1008:7=\"a@b.ru\"", a structure as "1223:8{...,...}", for tests and logs.
    QString Text() const;
    // The value as a receipt prints it: a number, a text, "14.12.2026 10:00"; a value given as bytes
    // in hex.
    QString PrintedValue() const;
};

// Text in the code page the fiscal storage uses for strings (866), and back; a character the storage
// cannot keep travels as '?'.
QByteArray ToCodePage866(const QString &text);
QString FromCodePage866(const QByteArray &bytes);
