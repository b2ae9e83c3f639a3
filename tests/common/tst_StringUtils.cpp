/*
 * Checks AddLeadingZeros, which pads text on the left with zeros up to a length. Longer text is
 * cut to its first len characters, and a zero or negative length gives empty text.
 */
#include "StringUtils.h"
#include "TestRegistry.h"

#include <QTest>

class TestStringUtils : public QObject
{
    Q_OBJECT

private slots:
    void addLeadingZeros_data();
    void addLeadingZeros();
};

void TestStringUtils::addLeadingZeros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("len");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << "123" << 6 << "000123";
    QTest::newRow("exact length") << "123456" << 6 << "123456";
    QTest::newRow("longer text keeps its start") << "1234567" << 6 << "123456";
    QTest::newRow("empty text") << "" << 3 << "000";
    QTest::newRow("letters padded too") << "AB" << 4 << "00AB";
    QTest::newRow("zero length") << "12" << 0 << "";
    QTest::newRow("negative length") << "12" << -1 << "";
}

void TestStringUtils::addLeadingZeros()
{
    QFETCH(QString, text);
    QFETCH(int, len);
    QFETCH(QString, expected);
    QCOMPARE(AddLeadingZeros(text, len), expected);
}

REGISTER_TEST(TestStringUtils)
#include "tst_StringUtils.moc"
