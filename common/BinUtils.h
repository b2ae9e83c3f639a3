#pragma once

#include <QByteArray>
#include <QString>

// Bytes as the bench and the register exchange them: hex texts, little-endian integers, bits.

// "01 AB": two upper-case digits per byte, one blank between pairs.
QString BytesToHex(const QByteArray &bytes);
// Reads hex the way the user types it: digits gather into a token, blanks and control characters around
// it are dropped; a token is read at its second digit or at a blank ("0A 1b", "0A1B", "A 1B" -> 0A 1B;
// "123" -> 12 03). An invalid token ends the conversion: the bytes before it are the result.
QByteArray HexToBytes(const QString &text);

// The `count` (1..8) bytes at 1-based `pos`, least significant first; 0 when they are not all there.
qint64 BinToInt(const QByteArray &data, int pos, int count);
// The `count` (1..8) low bytes of `value`, least significant first; empty for any other count.
QByteArray IntToBin(qint64 value, int count);

// Bit 0..7 of `b`; another bit leaves `b` as it is.
void SetBit(quint8 &b, int bit);
// Bit 0..31 of `value`; false for any other bit.
bool TestBit(qint64 value, int bit);

// CRC-16 over the bytes, most significant bit first, no reflection and no final exclusive or; with the
// defaults CRC-16/CCITT-FALSE (the check value of "123456789" is 0x29B1).
quint16 CRCCITT16(const QByteArray &data, quint16 polynomial = 0x1021, quint16 initial = 0xFFFF);
// A marking notification's check sum: CRCCITT16 over its bytes without the third and fourth, where
// the sum itself is kept.
quint16 NotificationCRC(const QByteArray &data);

// `value` to a multiple of `step` (> 0), half away from zero; a hair's tolerance takes binary
// fractions such as 1.005 (really 1.00499...) up as a person expects. The tolerance is absolute: with a
// step of 0.01, past about 10^9 the double's own error is larger and a half there may go either way.
double ExRound(double value, double step);
