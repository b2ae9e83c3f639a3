#pragma once

#include <QByteArray>
#include <QString>

// Byte strings travel through the driver's text properties one character per byte, in the system's
// 8-bit code page (Windows-1251). Every byte has a character of its own, so a byte string survives the
// trip both ways; 0x98, undefined in the code page, stands for itself (U+0098).
QString AnsiToString(const QByteArray &bytes);
// A character the code page lacks becomes '?'.
QByteArray StringToAnsi(const QString &text);

// Code page 866 (DOS Cyrillic) to Windows-1251; a character Windows-1251 lacks (box drawing, blocks,
// U+2219, U+221A, U+25A0) becomes '?'.
char Char866To1251(char c);
QByteArray Str866To1251(const QByteArray &text);
// The way back, Windows-1251 to code page 866, keeping the length; a character code page 866 lacks
// (quotes, dashes, the euro sign and most of the upper half's non-letters) becomes '?'.
QByteArray Str1251To866(const QByteArray &text);
