#include "DateTimeText.h"

#include <QLocale>
#include <QRegularExpression>

QString DateToStr(const QDate &date)
{
    // The documents of a shift share their date: the last text made is kept for the next.
    thread_local QLocale lastLocale = QLocale::c();
    thread_local QDate lastDate;
    thread_local QString lastText;
    const QLocale locale;
    if (date != lastDate || locale != lastLocale || lastText.isNull()) {
        lastText = locale.toString(date, QLocale::ShortFormat);
        lastDate = date;
        lastLocale = locale;
    }
    return lastText;
}

namespace {

// Qt's long time form without the time zone, which a register's clock does not have. Worked out once
// for a locale: a list of thousands of documents formats a time for each.
const QString &LongTimeFormat(const QLocale &locale)
{
    thread_local QLocale formatLocale = QLocale::c();
    thread_local QString format;
    if (format.isEmpty() || locale != formatLocale) {
        static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
        format = locale.timeFormat(QLocale::LongFormat).replace(zone, QString()).trimmed();
        formatLocale = locale;
    }
    return format;
}

} // namespace

QString TimeToStr(const QTime &time)
{
    const QLocale locale;
    const QString &format = LongTimeFormat(locale);
    // The usual 24-hour form made directly: Qt reads the format anew for every time it formats.
    if (time.isValid() && format == QLatin1String("HH:mm:ss") && locale.zeroDigit() == QLatin1Char('0')) {
        QString text(8, QLatin1Char(':'));
        const auto twoDigits = [&text](qsizetype at, int value) {
            text[at] = QLatin1Char(char('0' + value / 10));
            text[at + 1] = QLatin1Char(char('0' + value % 10));
        };
        twoDigits(0, time.hour());
        twoDigits(3, time.minute());
        twoDigits(6, time.second());
        return text;
    }
    return locale.toString(time, format);
}

namespace {

QString DateTimeText(const QDate &date, const QTime &time)
{
    const QString text = DateToStr(date);
    return time == QTime(0, 0) ? text : text + QLatin1Char(' ') + TimeToStr(time);
}

} // namespace

QString DateTimeToStr(const QDateTime &dateTime)
{
    return DateTimeText(dateTime.date(), dateTime.time());
}

// Without a QDateTime between: making one looks up the local time zone, which a list of thousands of
// documents pays for each.
QString DriverDateTimeToStr(TDateTime date, TDateTime time)
{
    return DateTimeText(date.Date(), time.Time());
}

QString CurrToStr(Currency value)
{
    return CurrencyText(value, QLocale().decimalPoint());
}

QString FloatToStr2(double value)
{
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLocale().decimalPoint());
}
