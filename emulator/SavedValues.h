#pragma once

#include "OleTypes.h"

#include <QJsonValue>
#include <cmath>

// How the register's files hold numbers and money. A saved value that does not fit its field makes
// the file damaged; it is never cut to fit.
namespace SavedValues {

// JSON numbers are doubles: a 64-bit whole number is exact only up to 2^53.
inline constexpr double LargestExact = 9007199254740992.0;

// Money travels as the text of its raw value, which a double could not hold exactly.
inline QString Money(Currency value)
{
    return QString::number(value.Value);
}

inline bool ReadMoney(const QJsonValue &value, Currency &out)
{
    bool ok = false;
    out.Value = value.toString().toLongLong(&ok);
    return ok;
}

// A whole number in [min, max].
template <class T> bool ReadWhole(const QJsonValue &value, double min, double max, T &out)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (!(number >= min && number <= max) || number != std::trunc(number))
        return false;
    out = T(number);
    return true;
}

} // namespace SavedValues
