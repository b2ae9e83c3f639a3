/*
 * Tests TTarvinBaudrate's two mappings between bit rates and the driver's codes, with one data
 * table for each direction. A rate without a code of its own and a code outside 0 to 9 both fall
 * back to 115200: the rate gets 115200's code, and the code gets 115200.
 */
#include "TestRegistry.h"
#include "untUtils2.h"

#include <QTest>

// The driver's bit-rate codes; neither way has a value for everything.
class TestTarvinBaudrate : public QObject
{
    Q_OBJECT

private slots:
    void rateToCode_data();
    void rateToCode();
    void codeToRate_data();
    void codeToRate();
};

void TestTarvinBaudrate::rateToCode_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("code");
    QTest::newRow("2400") << 2400 << 0;
    QTest::newRow("38400") << 38400 << 4;
    QTest::newRow("921600") << 921600 << 9;
    // 14400 has no code of its own and yields 6, which the row name gives as 115200's code.
    QTest::newRow("no code: 115200's") << 14400 << 6;
}

void TestTarvinBaudrate::rateToCode()
{
    QFETCH(int, rate);
    QFETCH(int, code);
    QCOMPARE(TTarvinBaudrate::BaudrateToCode(rate), code);
}

void TestTarvinBaudrate::codeToRate_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("rate");
    QTest::newRow("0") << 0 << 2400;
    QTest::newRow("4") << 4 << 38400;
    QTest::newRow("9") << 9 << 921600;
    // 10 lies past the highest code shown and -1 below the lowest; both read as 115200.
    QTest::newRow("10: 115200") << 10 << 115200;
    QTest::newRow("-1: 115200") << -1 << 115200;
}

void TestTarvinBaudrate::codeToRate()
{
    QFETCH(int, code);
    QFETCH(int, rate);
    QCOMPARE(TTarvinBaudrate::CodeToBaudrate(code), rate);
}

REGISTER_TEST(TestTarvinBaudrate)
#include "tst_untUtils2.moc"
