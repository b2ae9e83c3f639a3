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

QString DateTimeToStr(const QDateTime &dateTime)
{
    const QString date = DateToStr(dateTime.date());
    return dateTime.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + TimeToStr(dateTime.time());
}

QString DriverDateTimeToStr(TDateTime date, TDateTime time)
{
    return DateTimeToStr(QDateTime(date.Date(), time.Time()));
}
