/*
 * Builds the registration number: the ordinal padded to 10 digits, then a 6-digit decimal CRC over
 * that ordinal, the INN padded to 12 and the serial padded to 20.
 */
#include "RNMUtil.h"

#include "BinUtils.h"

quint16 RNMCheckCRC(const QString &text, quint16 poly, quint16 init)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar unit : text)
        bytes.append(char(unit.unicode() & 0xFF));
    return CRCCITT16(bytes, poly, init);
}

QString PadWithZeros(const QString &text, int length)
{
    return text.rightJustified(length, QLatin1Char('0'));
}

QString GenerateRNMNumber(const QString &number, const QString &inn, const QString &serial)
{
    const QString ordinal = PadWithZeros(number, 10);
    const quint16 crc = RNMCheckCRC(ordinal + PadWithZeros(inn, 12) + PadWithZeros(serial, 20));
    // A CRC of 4660 is written "004660".
    return ordinal + PadWithZeros(QString::number(crc), 6);
}

bool CheckRNM(const QString &rnm, const QString &inn, const QString &serial)
{
    // The first 10 characters are taken as the ordinal, so any trailing part other than the
    // matching CRC makes the texts differ.
    return rnm == GenerateRNMNumber(rnm.left(10), inn, serial);
}
