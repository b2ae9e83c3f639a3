/*
 * Formats numbers, sums and bit flags as text for report lines, using the program locale's decimal
 * separator.
 */
#include "MemoText.h"

#include "BinUtils.h"
#include "ResultMemo.h"
#include "gnugettext.h"

#include <QLocale>

QString HexStr(qint64 value, int digits)
{
    // The value is cut to 32 bits first: -1 with 4 digits gives FFFFFFFF, since padding only
    // lengthens and never shortens.
    return QString::number(quint32(value), 16).toUpper().rightJustified(digits, u'0');
}

QString HexAndDecimal(qint64 value, int digits)
{
    return HexStr(value, digits) + QStringLiteral("h, ") + QString::number(value);
}

QString HexAndText(qint64 value, int digits, const QString &text)
{
    return HexStr(value, digits) + QStringLiteral("h, ") + text;
}

QString NumberAndText(qint64 value, const QString &text)
{
    return QString::number(value) + QStringLiteral(", ") + text;
}

QString Unsigned(qint32 value)
{
    return QString::number(quint32(value));
}

QString FixedStr(double value, int decimals)
{
    // No group separators: "1234,50", as the sums the user types.
    return QString::number(value, 'f', decimals).replace(u'.', QLocale().decimalPoint());
}

QString FixedStr2(double value)
{
    return FixedStr(value, 2);
}

QString SummText(Currency value)
{
    return CurrencyText(value, QLocale().decimalPoint());
}

void AddBits(TMemoLines &lines, TResText heading, qint64 value, std::initializer_list<TResText> names)
{
    lines.AddLine(GetRes(heading), value);
    int bit = 0;
    // Bit numbers follow the order of the names: the third name tests bit 2.
    for (TResText name : names)
        lines.AddBool(QStringLiteral("  ") + GetRes(name), TestBit(value, bit++));
}
