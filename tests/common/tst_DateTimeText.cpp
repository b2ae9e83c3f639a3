#include "DateTimeText.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

// Sums shown with the user's decimal separator; dates and times in the user's forms, the time without a zone.
class TestDateTimeText : public QObject
{
    Q_OBJECT

private slots:
    void sumsUseTheLocalesSeparatorOnly_data();
    void sumsUseTheLocalesSeparatorOnly();
    void datesAndTimesFollowTheLocale();
};

void TestDateTimeText::sumsUseTheLocalesSeparatorOnly_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("twoDecimals");
    QTest::newRow("ru fraction") << "ru_RU" << qint64(125000) << "12,5" << "12,50";
    QTest::newRow("ru whole, thousands") << "ru_RU" << qint64(12345670000) << "1234567" << "1234567,00";
    QTest::newRow("ru four decimals") << "ru_RU" << qint64(12345) << "1,2345" << "1,23";
    QTest::newRow("ru negative") << "ru_RU" << qint64(-5000) << "-0,5" << "-0,50";
    QTest::newRow("en") << "en_US" << qint64(12345670000 + 5000) << "1234567.5" << "1234567.50";
}

void TestDateTimeText::sumsUseTheLocalesSeparatorOnly()
{
    QFETCH(QString, locale);
    QFETCH(qint64, raw);
    QFETCH(QString, currency);
    QFETCH(QString, twoDecimals);
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    const Currency value = Currency::FromRaw(raw);
    const QString currencyText = CurrToStr(value);
    const QString floatText = FloatToStr2(value.ToDouble());
    QLocale::setDefault(saved);
    QCOMPARE(currencyText, currency);
    QCOMPARE(floatText, twoDecimals);
}

// The same day and time in turn under each locale: a text kept from the last call never outlives its locale.
void TestDateTimeText::datesAndTimesFollowTheLocale()
{
    const QDate date(2026, 12, 5);
    const QTime time(7, 5, 9);
    const QLocale saved;
    QStringList texts;
    for (const char *name : {"ru_RU", "en_US", "ru_RU", "ar_EG"}) {
        QLocale::setDefault(QLocale(QLatin1String(name)));
        texts << DateToStr(date) + QLatin1Char('|') + TimeToStr(time) + QLatin1Char('|')
                     + DriverDateTimeToStr(TDateTime::FromDate(date), TDateTime::FromTime(time));
    }
    QLocale::setDefault(saved);
    QCOMPARE(texts[0], QStringLiteral("05.12.2026|07:05:09|05.12.2026 07:05:09"));
    QCOMPARE(texts[1], QStringLiteral("12/5/26|7:05:09 AM|12/5/26 7:05:09 AM"));
    QCOMPARE(texts[2], texts[0]);
    // A locale of other digits keeps them.
    QVERIFY(!texts[3].contains(QLatin1Char('7')));
}

REGISTER_TEST(TestDateTimeText)
#include "tst_DateTimeText.moc"
