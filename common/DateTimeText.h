#pragma once

#include "OleTypes.h"

#include <QString>

// Dates and times as the pages show them, in the user's locale.

// The locale's short date form.
QString DateToStr(const QDate &date);
// The locale's long time form, without the time zone.
QString TimeToStr(const QTime &time);
// Short date, then long time; the time is left out at midnight.
QString DateTimeToStr(const QDateTime &dateTime);
// The register answers a date and a time in two properties; the page shows them as one.
QString DriverDateTimeToStr(TDateTime date, TDateTime time);

// Sums as the pages show them, with the user's decimal separator and never a group separator.

// Up to four decimals, trailing zeros dropped: 12.5 is "12,5" in Russian, 12 is "12".
QString CurrToStr(Currency value);
// Two decimals always, as "%.2f" prints them: 12.5 is "12,50" in Russian.
QString FloatToStr2(double value);
