#include "RNMUtil.h"

quint16 RNMCheckCRC(const QString &text, quint16 poly, quint16 init)
{
    quint16 crc = init;
    for (const QChar unit : text) {
        crc ^= quint16(unit.unicode() << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ poly) : quint16(crc << 1);
    }
    return crc;
}

QString PadWithZeros(const QString &text, int length)
{
    return text.rightJustified(length, QLatin1Char('0'));
}

QString GenerateRNMNumber(const QString &number, const QString &inn, const QString &serial)
{
    const QString ordinal = PadWithZeros(number, 10);
    const quint16 crc = RNMCheckCRC(ordinal + PadWithZeros(inn, 12) + PadWithZeros(serial, 20));
    return ordinal + PadWithZeros(QString::number(crc), 6);
}

bool CheckRNM(const QString &rnm, const QString &inn, const QString &serial)
{
    return rnm == GenerateRNMNumber(rnm.left(10), inn, serial);
}
