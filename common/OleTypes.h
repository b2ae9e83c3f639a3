#pragma once

#include <QDateTime>
#include <utility>
#include <QString>
#include <compare>
#include <cstdint>
#include <variant>

// The value kinds of the driver control's properties, as automation carries them.

using TDispId = int;
using TOleEnum = int;  // an enumeration travels as a 32-bit integer

// Automation status codes the binding and the controls use.
namespace OleStatus {
inline constexpr qint32 S_OK = 0;
inline constexpr qint32 E_FAIL = qint32(0x80004005u);
inline constexpr qint32 E_NOINTERFACE = qint32(0x80004002u);
inline constexpr qint32 DISP_E_MEMBERNOTFOUND = qint32(0x80020003u);
inline constexpr qint32 DISP_E_TYPEMISMATCH = qint32(0x80020005u);
inline constexpr qint32 DISP_E_OVERFLOW = qint32(0x8002000Au);
inline constexpr qint32 REGDB_E_CLASSNOTREG = qint32(0x80040154u);
inline constexpr qint32 CTL_E_SETNOTSUPPORTED = qint32(0x800A017Fu);
}

// The outcome of one automation call: a status and, on failure, the control's text for it.
struct TOleStatus
{
    qint32 Code = OleStatus::S_OK;
    QString Description;

    bool Failed() const { return Code < 0; }
    static TOleStatus Ok() { return {}; }
};

// Signed 64-bit fixed point with four decimals: the value times 10000.
struct Currency
{
    qint64 Value = 0;

    static constexpr qint64 Scale = 10000;

    static constexpr Currency FromRaw(qint64 raw) { return Currency{raw}; }
    static constexpr Currency FromInt(qint64 units) { return Currency{units * Scale}; }
    // Rounds half away from zero to the fourth decimal; false when the value does not fit.
    static bool FromDouble(double value, Currency &out);

    double ToDouble() const { return double(Value) / Scale; }

    friend constexpr auto operator<=>(Currency, Currency) = default;
};

// A sum as plain decimal text: up to four decimals, none when whole, no group separators ("1234.5").
QString CurrencyText(Currency value, const QString &decimalPoint = QStringLiteral("."));

// Days since 30 December 1899 as a double, the time of day as the fraction. Before that day the
// integral part counts backwards while the fraction still counts forwards, as automation has it.
struct TDateTime
{
    double Value = 0;

    static TDateTime FromDateTime(const QDateTime &dateTime);
    static TDateTime FromDate(const QDate &date);
    static TDateTime FromTime(const QTime &time);
    QDateTime ToDateTime() const;
    QDate Date() const;
    QTime Time() const;

    friend constexpr auto operator<=>(TDateTime, TDateTime) = default;

private:
    std::pair<qint64, int> Parts() const;
};

// An automation variant: one of the kinds above, or empty. Conversions follow the automation
// coercion rules (true is -1, numbers round half to even, texts parse as numbers, dates or booleans);
// a conversion that cannot be made fails with DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW.
class OleVariant
{
public:
    enum class VarType { Empty, Integer, WideString, WordBool, Currency, Double, Date };

    OleVariant() = default;
    OleVariant(int value) : FValue(qint32(value)) {}
    OleVariant(bool value) : FValue(value) {}
    OleVariant(Currency value) : FValue(value) {}
    OleVariant(double value) : FValue(value) {}
    OleVariant(TDateTime value) : FValue(value) {}
    OleVariant(const QString &value) : FValue(value) {}
    OleVariant(const char *value) : FValue(QString::fromUtf8(value)) {}

    VarType Type() const { return VarType(FValue.index()); }
    bool IsEmpty() const { return Type() == VarType::Empty; }

    // Each conversion fills `out` and returns the status; the throwing forms are the binding's.
    TOleStatus ToInteger(qint32 &out) const;
    TOleStatus ToWordBool(bool &out) const;
    TOleStatus ToCurrency(Currency &out) const;
    TOleStatus ToDouble(double &out) const;
    TOleStatus ToDateTime(TDateTime &out) const;
    TOleStatus ToWideString(QString &out) const;
    // Leaves `out` as it was when the conversion fails.
    TOleStatus ChangeType(VarType type, OleVariant &out) const;

    // A readable form for logs and test records: texts quoted, the kind named where it is not obvious.
    QString DebugText() const;

    friend bool operator==(const OleVariant &, const OleVariant &) = default;

private:
    std::variant<std::monostate, qint32, QString, bool, Currency, double, TDateTime> FValue;

    template <class T> const T &As() const { return std::get<T>(FValue); }
};
