#pragma once

#include "OleTypes.h"
#include "gnugettext.h"

#include <QString>
#include <initializer_list>

class TMemoLines;

// How the report pages write numbers, codes and flags into their lines.

// "%.4x": the 32-bit value in upper-case hex, at least `digits` digits.
QString HexStr(qint64 value, int digits);
// "%.4xh, %d": hex, "h", then the decimal value.
QString HexAndDecimal(qint64 value, int digits);
// "%.2xh, %s": hex, "h", then a text that says what the value means.
QString HexAndText(qint64 value, int digits, const QString &text);
// "%d, %s".
QString NumberAndText(qint64 value, const QString &text);
// A 32-bit number the driver hands over signed (document numbers, fiscal signs), as the unsigned
// number it is.
QString Unsigned(qint32 value);
// "%.*f" with the decimal separator of the program's language, no group separators.
QString FixedStr(double value, int decimals);
// "%.2f" so.
QString FixedStr2(double value);
// A sum as plain decimal text with the language's decimal separator ("1234,5").
QString SummText(Currency value);

// A value and its bits: the heading with the value, then a yes/no line for each named bit from 0,
// the name indented by two blanks. The names pass through the translation.
void AddBits(TMemoLines &lines, TResText heading, qint64 value, std::initializer_list<TResText> names);
