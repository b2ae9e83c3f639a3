#pragma once

#include "Exceptions.h"

// A text that is not a number where one is expected.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// The text as a 32-bit integer; surrounding blanks are allowed. Raises EConvertError otherwise.
int StrToInt(const QString &text);
// The same for a 64-bit integer.
qint64 StrToInt64(const QString &text);
// The text as a finite number written with the decimal separator of the program's language, without
// group separators; surrounding blanks are allowed. Raises EConvertError otherwise ("nan", "inf").
double StrToFloat(const QString &text);
