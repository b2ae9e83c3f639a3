#include "DateTimeText.h"

#include <QLocale>
#include <QRegularExpression>

QString DateToStr(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString TimeToStr(const QTime &time)
{
    // Qt's long form names the time zone, which a register's clock does not have.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.replace(zone, QString());
    return QLocale().toString(time, format.trimmed());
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
