/*
 * Parses typed text into numbers; any failure raises EConvertError quoting the text as given,
 * untrimmed.
 */
#include "SysUtils.h"

#include "gnugettext.h"

#include <QLocale>
#include <cmath>

int StrToInt(const QString &text)
{
    bool ok = false;
    // Base 10 only: "0x10" fails, "010" reads as ten, and a value out of range fails.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(GetRes("\"%1\" не является целым числом").arg(text));
    return value;
}

qint64 StrToInt64(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw EConvertError(GetRes("\"%1\" не является целым числом").arg(text));
    return value;
}

double StrToFloat(const QString &text)
{
    bool ok = false;
    // "1 000,5" is no number a register field takes, though the language groups its digits so.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw EConvertError(GetRes("\"%1\" не является числом с плавающей точкой").arg(text));
    return value;
}
