#include "DateTimeText.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

// Sums shown with the user's decimal separator.
class TestDateTimeText : public QObject
{
    Q_OBJECT

private slots:
    void sumsUseTheLocalesSeparatorOnly_data();
    void sumsUseTheLocalesSeparatorOnly();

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

REGISTER_TEST(TestDateTimeText)
#include "tst_DateTimeText.moc"
