#pragma once

#include <QString>

// The registration number of a register (РНМ): its ordinal and a check part over the ordinal, the
// user's INN and the register's serial number.

// CRC-16 over the UTF-16 units of `text` (only each unit's low byte counts), most significant bit
// first, no reflection and no final XOR.
quint16 RNMCheckCRC(const QString &text, quint16 poly = 0x1021, quint16 init = 0xFFFF);
// `text` with zeros on the left up to `length` characters; a longer text is never cut.
QString PadWithZeros(const QString &text, int length);
QString GenerateRNMNumber(const QString &number, const QString &inn, const QString &serial);
// The number is the one its first 10 characters, the INN and the serial number make, as text.
bool CheckRNM(const QString &rnm, const QString &inn, const QString &serial);
