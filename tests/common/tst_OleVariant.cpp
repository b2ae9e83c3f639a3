/*
 * Checks OleVariant::ChangeType and the TDateTime conversions. Each changeType row converts one
 * value to a target kind. The row then compares the result's DebugText or, on failure, "!"
 * followed by the status as eight hex digits, so successes and failures share one column. Currency
 * counts ten-thousandths, and booleans go to integers as -1 and 0. Dates count days from
 * 30.12.1899 with the time as a fraction, and integer conversions round halves to even.
 */
#include "OleTypes.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTest>

// The automation coercions every property value goes through.
class TestOleVariant : public QObject
{
    Q_OBJECT

private slots:
    void changeType_data();
    void changeType();
    void failedConversionLeavesTarget();
    void dateTimeRoundTrip_data();
    void dateTimeRoundTrip();
};

namespace {

using V = OleVariant::VarType;

// Raw counts ten-thousandths, so Cy(25000) is 2.5.
OleVariant Cy(qint64 raw)
{
    return OleVariant(Currency::FromRaw(raw));
}

// Builds a date variant. Omitted time fields give midnight.
OleVariant Date(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return OleVariant(TDateTime::FromDateTime(QDateTime(QDate(y, m, d), QTime(hh, mm, ss))));
}

} // namespace

void TestOleVariant::changeType_data()
{
    QTest::addColumn<OleVariant>("input");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected");  // the converted value's DebugText, or "!" and the status in hex

    QTest::newRow("true is -1") << OleVariant(true) << int(V::Integer) << "-1";
    QTest::newRow("false is 0") << OleVariant(false) << int(V::Integer) << "0";
    QTest::newRow("non-zero is true") << OleVariant(2) << int(V::WordBool) << "True";
    QTest::newRow("text True") << OleVariant("true") << int(V::WordBool) << "True";
    QTest::newRow("text False") << OleVariant("False") << int(V::WordBool) << "False";
    QTest::newRow("text -1 as bool") << OleVariant("-1") << int(V::WordBool) << "True";
    // Only true/false words or numbers count as boolean text, so "yes" fails.
    QTest::newRow("word as bool") << OleVariant("yes") << int(V::WordBool) << "!80020005";
    QTest::newRow("bool as text") << OleVariant(true) << int(V::WideString) << "\"True\"";
    QTest::newRow("int as text") << OleVariant(-42) << int(V::WideString) << "\"-42\"";
    // The comma is taken as the decimal separator.
    QTest::newRow("text with comma as currency") << OleVariant("12,3456") << int(V::Currency) << "Currency(12.3456)";
    QTest::newRow("text with blanks as currency") << OleVariant(" 7 ") << int(V::Currency) << "Currency(7)";
    // 12.34565 lies exactly halfway, so the even last digit 6 is kept.
    QTest::newRow("fifth decimal half to even, down") << OleVariant("12.34565") << int(V::Currency) << "Currency(12.3456)";
    // 12.34575 also lies halfway and rounds up to the even 8.
    QTest::newRow("fifth decimal half to even, up") << OleVariant("12.34575") << int(V::Currency) << "Currency(12.3458)";
    // Just past half a ten-thousandth, so it rounds away from zero to -0.0001.
    QTest::newRow("fifth decimal past half") << OleVariant("-0.000051") << int(V::Currency) << "Currency(-0.0001)";
    QTest::newRow("double as currency") << OleVariant(12.3456) << int(V::Currency) << "Currency(12.3456)";
    QTest::newRow("bad text as currency") << OleVariant("12.3.4") << int(V::Currency) << "!80020005";
    QTest::newRow("empty text as currency") << OleVariant("") << int(V::Currency) << "!80020005";
    QTest::newRow("currency as double") << Cy(123456) << int(V::Double) << "Double(12.3456)";
    QTest::newRow("currency as text") << Cy(-5000) << int(V::WideString) << "\"-0.5\"";
    // 2.5 goes to the even 2 and 3.5 to the even 4. -2.5 goes to -2.
    QTest::newRow("currency 2.5 as int") << Cy(25000) << int(V::Integer) << "2";
    QTest::newRow("currency 3.5 as int") << Cy(35000) << int(V::Integer) << "4";
    QTest::newRow("currency -2.5 as int") << Cy(-25000) << int(V::Integer) << "-2";
    QTest::newRow("double 2.5 as int") << OleVariant(2.5) << int(V::Integer) << "2";
    // 3e10 is past the integer range, so the conversion fails instead of wrapping.
    QTest::newRow("double too big for int") << OleVariant(3e10) << int(V::Integer) << "!8002000a";
    QTest::newRow("text 3.7 as int") << OleVariant("3.7") << int(V::Integer) << "4";
    QTest::newRow("text nan as int") << OleVariant("nan") << int(V::Integer) << "!80020005";
    QTest::newRow("letters as int") << OleVariant("12a") << int(V::Integer) << "!80020005";
    // An empty variant converts to 0, or to an empty string below, not to a failure.
    QTest::newRow("empty as int") << OleVariant() << int(V::Integer) << "0";
    QTest::newRow("empty as text") << OleVariant() << int(V::WideString) << "\"\"";
    QTest::newRow("date and time as text") << Date(2024, 3, 5, 13, 45, 30) << int(V::WideString) << "\"05.03.2024 13:45:30\"";
    QTest::newRow("date alone as text") << Date(2024, 3, 5) << int(V::WideString) << "\"05.03.2024\"";
    // Day zero, 30.12.1899, prints as the time alone.
    QTest::newRow("time alone as text") << Date(1899, 12, 30, 6, 0, 0) << int(V::WideString) << "\"06:00:00\"";
    // 45356 whole days after 30.12.1899 is 05.03.2024, and the .5 is noon.
    QTest::newRow("day count as date") << OleVariant(45356.5) << int(V::Date) << "Date(05.03.2024 12:00:00)";
    // Day -1 is 29.12.1899, and the .25 still counts forward from that day's midnight, giving
    // 06:00.
    QTest::newRow("before the base day") << OleVariant(-1.25) << int(V::Date) << "Date(29.12.1899 06:00:00)";
    QTest::newRow("text as date") << OleVariant("05.03.2024 13:45") << int(V::Date) << "Date(05.03.2024 13:45:00)";
    QTest::newRow("date as double") << Date(2024, 3, 5, 12) << int(V::Double) << "Double(45356.5)";
    QTest::newRow("bad text as date") << OleVariant("32.13.2024") << int(V::Date) << "!80020005";
}

void TestOleVariant::changeType()
{
    QFETCH(OleVariant, input);
    QFETCH(int, target);
    QFETCH(QString, expected);

    OleVariant out;
    const TOleStatus status = input.ChangeType(V(target), out);
    // Eight hex digits padded with zeros, to match the "!" rows.
    const QString actual = status.Failed() ? QStringLiteral("!%1").arg(quint32(status.Code), 8, 16, QLatin1Char('0'))
                                           : out.DebugText();
    QCOMPARE(actual, expected);
}

void TestOleVariant::failedConversionLeavesTarget()
{
    OleVariant out(7);
    // On failure, out keeps the 7 it already held.
    QVERIFY(OleVariant("seven").ChangeType(V::Integer, out).Failed());
    QCOMPARE(out, OleVariant(7));
}

void TestOleVariant::dateTimeRoundTrip_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::newRow("base day") << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    // Milliseconds must survive the day-fraction form.
    QTest::newRow("milliseconds") << QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 999));
    // Before the base day the day count is negative, yet the round trip must give the same moment.
    QTest::newRow("before the base day") << QDateTime(QDate(1800, 1, 1), QTime(18, 30));
}

void TestOleVariant::dateTimeRoundTrip()
{
    QFETCH(QDateTime, value);
    QCOMPARE(TDateTime::FromDateTime(value).ToDateTime(), value);
}

REGISTER_TEST(TestOleVariant)
#include "tst_OleVariant.moc"
