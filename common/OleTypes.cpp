#include "OleTypes.h"

#include "gnugettext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Day zero of TDateTime: a value of 0 is midnight on this date, and DateText treats this date as
// "no date".
const QDate BaseDate(1899, 12, 30);
constexpr qint64 MsecsPerDay = 86400000;

TOleStatus TypeMismatch()
{
    return {OleStatus::DISP_E_TYPEMISMATCH, GetRes("Несовместимость типов")};
}

TOleStatus Overflow()
{
    return {OleStatus::DISP_E_OVERFLOW, GetRes("Переполнение")};
}

// Automation rounds half to even wherever a value loses digits.
bool RoundToInt32(double value, qint32 &out)
{
    // Infinity and NaN have no integer value, so they count as overflow for the callers.
    if (!std::isfinite(value))
        return false;
    // Under the default rounding mode nearbyint rounds half to even: 2.5 becomes 2 and 3.5 becomes
    // 4.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return false;
    out = qint32(rounded);
    return true;
}

bool RoundToInt64(double value, qint64 &out)
{
    if (!std::isfinite(value))
        return false;
    const double rounded = std::nearbyint(value);
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0)
        return false;
    out = qint64(rounded);
    return true;
}

// Integer division rounded half to even; callers pass the positive Currency::Scale. For 35000 /
// 10000 the quotient is 3 and the remainder 5000, so twice equals the divisor and the odd 3
// becomes 4. For 25000 it stays 2. For -15000 the quotient -1 is odd, so it becomes -2.
qint64 DivRoundHalfEven(qint64 value, qint64 divisor)
{
    qint64 quotient = value / divisor;
    const qint64 remainder = value % divisor;
    // Compares twice the remainder's magnitude with the divisor, so the half point is found
    // without a fractional result.
    const qint64 twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

// A decimal text ("-12,3456", " 7 ", "1e3") as ten-thousandths, rounded half to even. The decimal
// separator may be a point or a comma: the control's callers use both.
bool ParseScaled(const QString &text, qint64 &out)
{
    QString s = text.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // Needed before s[0] is read below.
    if (s.isEmpty())
        return false;
    const bool plain = std::all_of(s.cbegin(), s.cend(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+');
    });
    if (!plain) {  // exponent forms go through the double parser
        bool ok = false;
        const double value = s.toDouble(&ok);
        // Scaling by 10000 before rounding: "1e-5" becomes 0.1 and rounds to 0.
        return ok && RoundToInt64(value * Currency::Scale, out);
    }
    int pos = 0;
    bool negative = false;
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) {
        negative = s[0] == QLatin1Char('-');
        pos = 1;
    }
    qint64 whole = 0;
    int digits = 0;
    for (; pos < s.size() && s[pos].isDigit(); ++pos, ++digits) {
        // Keeps whole * 10 + 9 at most max / Scale, so whole * Scale below cannot overflow. Longer
        // whole parts are refused.
        if (whole > (std::numeric_limits<qint64>::max() / Currency::Scale - 9) / 10)
            return false;
        whole = whole * 10 + s[pos].digitValue();
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    // Only the fifth decimal decides the rounding; any later non-zero digit sets sticky, which
    // breaks a tie upwards.
    int roundDigit = -1;
    bool sticky = false;
    if (pos < s.size() && s[pos] == QLatin1Char('.')) {
        for (++pos; pos < s.size() && s[pos].isDigit(); ++pos, ++digits) {
            if (fractionDigits < 4) {
                fraction = fraction * 10 + s[pos].digitValue();
                ++fractionDigits;
            } else if (roundDigit < 0) {
                roundDigit = s[pos].digitValue();
            } else if (s[pos] != QLatin1Char('0')) {
                sticky = true;
            }
        }
    }
    // Rejects trailing junk, a misplaced sign or dot, and texts with no digit at all such as "-"
    // or ".". A lone ".5" passes as 5000.
    if (pos != s.size() || digits == 0)
        return false;
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10;
    qint64 scaled = whole * Currency::Scale + fraction;
    // The magnitude is rounded before the sign is applied, so rounding is symmetric. "12.34565"
    // gives 123456 (even, kept), while "12.34575" gives 123457, which is odd and becomes 123458.
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || scaled % 2 != 0)))
        ++scaled;
    out = negative ? -scaled : scaled;
    return true;
}

bool ParseDouble(const QString &text, double &out)
{
    QString s = text.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = s.toDouble(&ok);
    // Infinity and NaN parse but are refused, so they surface as a type mismatch.
    return ok && std::isfinite(out);
}

bool ParseDate(const QString &text, TDateTime &out)
{
    const QString s = text.trimmed();
    // Tried in order, full date-time forms first. Each format must match the whole text, so a date
    // alone falls through to the date formats below.
    static const char *const dateTimeFormats[] = {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "d.M.yyyy h:mm:ss",
                                                  "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss"};
    for (const char *format : dateTimeFormats) {
        const QDateTime value = QDateTime::fromString(s, QLatin1String(format));
        if (value.isValid()) {
            out = TDateTime::FromDateTime(value);
            return true;
        }
    }
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate value = QDate::fromString(s, QLatin1String(format));
        if (value.isValid()) {
            out = TDateTime::FromDate(value);
            return true;
        }
    }
    for (const char *format : {"hh:mm:ss", "h:mm:ss", "hh:mm"}) {
        const QTime value = QTime::fromString(s, QLatin1String(format));
        if (value.isValid()) {
            out = TDateTime::FromTime(value);
            return true;
        }
    }
    return false;
}

QString DateText(TDateTime value)
{
    const QDateTime dateTime = value.ToDateTime();
    // A value on the base date shows only its time, and midnight on any other date shows only its
    // date. Zero itself gives "00:00:00".
    const bool hasDate = dateTime.date() != BaseDate;
    const bool hasTime = dateTime.time() != QTime(0, 0);
    if (hasDate && !hasTime)
        return dateTime.toString(QStringLiteral("dd.MM.yyyy"));
    if (!hasDate)
        return dateTime.toString(QStringLiteral("hh:mm:ss"));
    return dateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

QString CurrencyText(Currency value, const QString &decimalPoint)
{
    const qint64 raw = value.Value;
    // Negating through unsigned arithmetic also covers the smallest qint64, whose magnitude has no
    // signed form.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    QString text = QString::number(magnitude / Currency::Scale);
    QString fraction = QStringLiteral("%1").arg(magnitude % Currency::Scale, 4, 10, QLatin1Char('0'));
    // Trailing zeros go: -12345000 gives whole 1234 and fraction "5000", which becomes "5", so the
    // result is "-1234.5".
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += decimalPoint + fraction;
    return raw < 0 ? QLatin1Char('-') + text : text;
}

bool Currency::FromDouble(double value, Currency &out)
{
    return RoundToInt64(value * Scale, out.Value);
}

TDateTime TDateTime::FromDateTime(const QDateTime &dateTime)
{
    const qint64 days = BaseDate.daysTo(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / MsecsPerDay;
    // Before the base date the fraction is subtracted, so the time still counts forward. 29
    // December 1899 06:00 has days -1 and fraction 0.25, giving -1.25.
    return TDateTime{days < 0 ? double(days) - fraction : double(days) + fraction};
}

TDateTime TDateTime::FromDate(const QDate &date)
{
    return FromDateTime(QDateTime(date, QTime(0, 0)));
}

TDateTime TDateTime::FromTime(const QTime &time)
{
    return FromDateTime(QDateTime(BaseDate, time));
}

// The days since the base date and the milliseconds into the day. Kept apart from QDateTime, whose
// local time asks the C library for the time zone at every construction.
std::pair<qint64, int> TDateTime::Parts() const
{
    const double whole = std::trunc(Value);
    // The fraction's magnitude is used, matching the sign convention of FromDateTime: -1.25 gives
    // days -1 and 21600000 ms.
    qint64 msecs = std::llround(std::fabs(Value - whole) * MsecsPerDay);
    qint64 days = qint64(whole);
    // Rounding to milliseconds can reach a whole day, as with 0.9999999999. That carries into the
    // next day, so Time never gets an out-of-range count.
    if (msecs >= MsecsPerDay) {
        msecs -= MsecsPerDay;
        ++days;
    }
    return {days, int(msecs)};
}

QDateTime TDateTime::ToDateTime() const
{
    return QDateTime(Date(), Time());
}

QDate TDateTime::Date() const
{
    return BaseDate.addDays(Parts().first);
}

QTime TDateTime::Time() const
{
    return QTime::fromMSecsSinceStartOfDay(Parts().second);
}

TOleStatus OleVariant::ToInteger(qint32 &out) const
{
    switch (Type()) {
    case VarType::Empty: out = 0; return {};
    case VarType::Integer: out = As<qint32>(); return {};
    // Automation's true is -1.
    case VarType::WordBool: out = As<bool>() ? -1 : 0; return {};
    case VarType::Currency: {
        // A currency loses its four decimals half to even, matching the double path.
        const qint64 units = DivRoundHalfEven(As<Currency>().Value, Currency::Scale);
        if (units < std::numeric_limits<qint32>::min() || units > std::numeric_limits<qint32>::max())
            return Overflow();
        out = qint32(units);
        return {};
    }
    case VarType::Double: return RoundToInt32(As<double>(), out) ? TOleStatus{} : Overflow();
    case VarType::Date: return RoundToInt32(As<TDateTime>().Value, out) ? TOleStatus{} : Overflow();
    case VarType::WideString: {
        double value = 0;
        // A text is parsed as a double and then rounded, so "2.5" gives 2 and "abc" a type
        // mismatch.
        if (!ParseDouble(As<QString>(), value))
            return TypeMismatch();
        return RoundToInt32(value, out) ? TOleStatus{} : Overflow();
    }
    }
    return TypeMismatch();
}

TOleStatus OleVariant::ToWordBool(bool &out) const
{
    switch (Type()) {
    case VarType::Empty: out = false; return {};
    case VarType::Integer: out = As<qint32>() != 0; return {};
    case VarType::WordBool: out = As<bool>(); return {};
    case VarType::Currency: out = As<Currency>().Value != 0; return {};
    case VarType::Double: out = As<double>() != 0; return {};
    case VarType::Date: out = As<TDateTime>().Value != 0; return {};
    case VarType::WideString: {
        const QString s = As<QString>().trimmed();
        // "True" and "False" in any case are accepted before the numeric reading; any other text
        // counts as true when its number is non-zero.
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            out = true;
            return {};
        }
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            out = false;
            return {};
        }
        double value = 0;
        if (!ParseDouble(s, value))
            return TypeMismatch();
        out = value != 0;
        return {};
    }
    }
    return TypeMismatch();
}

TOleStatus OleVariant::ToCurrency(Currency &out) const
{
    switch (Type()) {
    case VarType::Empty: out = {}; return {};
    case VarType::Integer: out = Currency::FromInt(As<qint32>()); return {};
    case VarType::WordBool: out = Currency::FromInt(As<bool>() ? -1 : 0); return {};
    case VarType::Currency: out = As<Currency>(); return {};
    case VarType::Double: return Currency::FromDouble(As<double>(), out) ? TOleStatus{} : Overflow();
    case VarType::Date: return Currency::FromDouble(As<TDateTime>().Value, out) ? TOleStatus{} : Overflow();
    // Parsed decimally rather than through a double, so "0.1" is exactly 1000 ten-thousandths.
    case VarType::WideString: return ParseScaled(As<QString>(), out.Value) ? TOleStatus{} : TypeMismatch();
    }
    return TypeMismatch();
}

TOleStatus OleVariant::ToDouble(double &out) const
{
    switch (Type()) {
    case VarType::Empty: out = 0; return {};
    case VarType::Integer: out = As<qint32>(); return {};
    case VarType::WordBool: out = As<bool>() ? -1 : 0; return {};
    case VarType::Currency: out = As<Currency>().ToDouble(); return {};
    case VarType::Double: out = As<double>(); return {};
    case VarType::Date: out = As<TDateTime>().Value; return {};
    case VarType::WideString: return ParseDouble(As<QString>(), out) ? TOleStatus{} : TypeMismatch();
    }
    return TypeMismatch();
}

TOleStatus OleVariant::ToDateTime(TDateTime &out) const
{
    double value = 0;
    switch (Type()) {
    case VarType::Date: out = As<TDateTime>(); return {};
    // A text is read only as a date or time; a numeric text is a type mismatch here.
    case VarType::WideString: return ParseDate(As<QString>(), out) ? TOleStatus{} : TypeMismatch();
    default: {
        const TOleStatus status = ToDouble(value);
        if (!status.Failed())
            out = TDateTime{value};
        return status;
    }
    }
}

TOleStatus OleVariant::ToWideString(QString &out) const
{
    switch (Type()) {
    case VarType::Empty: out.clear(); return {};
    case VarType::Integer: out = QString::number(As<qint32>()); return {};
    case VarType::WordBool: out = As<bool>() ? QStringLiteral("True") : QStringLiteral("False"); return {};
    case VarType::Currency: out = CurrencyText(As<Currency>()); return {};
    // Fifteen significant digits, so 0.1 prints as "0.1" rather than its binary expansion.
    case VarType::Double: out = QString::number(As<double>(), 'g', 15); return {};
    case VarType::Date: out = DateText(As<TDateTime>()); return {};
    case VarType::WideString: out = As<QString>(); return {};
    }
    return TypeMismatch();
}

TOleStatus OleVariant::ChangeType(VarType type, OleVariant &out) const
{
    TOleStatus status;
    // Built apart from `out` so that a failed conversion leaves `out` untouched. An Empty target
    // succeeds and empties `out`.
    OleVariant converted;
    switch (type) {
    case VarType::Empty: break;
    case VarType::Integer: { qint32 v = 0; status = ToInteger(v); converted = OleVariant(v); break; }
    case VarType::WideString: { QString v; status = ToWideString(v); converted = OleVariant(v); break; }
    case VarType::WordBool: { bool v = false; status = ToWordBool(v); converted = OleVariant(v); break; }
    case VarType::Currency: { Currency v; status = ToCurrency(v); converted = OleVariant(v); break; }
    case VarType::Double: { double v = 0; status = ToDouble(v); converted = OleVariant(v); break; }
    case VarType::Date: { TDateTime v; status = ToDateTime(v); converted = OleVariant(v); break; }
    }
    if (!status.Failed())
        out = std::move(converted);
    return status;
}

QString OleVariant::DebugText() const
{
    switch (Type()) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Integer: return QString::number(As<qint32>());
    case VarType::WideString: return QLatin1Char('"') + As<QString>() + QLatin1Char('"');
    case VarType::WordBool: return As<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Currency: return QStringLiteral("Currency(%1)").arg(CurrencyText(As<Currency>()));
    case VarType::Double: return QStringLiteral("Double(%1)").arg(QString::number(As<double>(), 'g', 15));
    case VarType::Date: return QStringLiteral("Date(%1)").arg(DateText(As<TDateTime>()));
    }
    return {};
}
