#pragma once

#include <QStringList>

// A list typed into one field, as the driver's string lists read it: items separated by the delimiter
// (a comma unless said otherwise) or by blanks, an item in double quotes keeping its delimiters and
// blanks ("" inside stands for one quote, an unclosed quote takes the rest of the text). Every item is
// trimmed and kept, also when empty: two delimiters in a row give an empty item between them, a
// delimiter at the very end one after it.
QStringList SplitDelimited(const QString &text, QChar delimiter = u',');
