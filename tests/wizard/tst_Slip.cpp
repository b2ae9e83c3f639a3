/*
 * Checks TSlip, which turns text into lines of a fixed width. AddStr either centres text on one
 * line or cuts it into pieces of the width. AddPair joins a label and a value, with the value
 * either pushed to the right edge or placed after a label column set by SetWidth2. Lines returns
 * what has been added so far, and Clear empties it.
 */
#include "Slip.h"
#include "TestRegistry.h"

#include <QTest>

// The fixed-width text block.
class TestSlip : public QObject
{
    Q_OBJECT

private slots:
    void addStr_data();
    void addStr();
    void addPair_data();
    void addPair();
};

void TestSlip::addStr_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("centered");
    QTest::addColumn<QStringList>("lines");
    // Blanks go before the text only, (10 − 4) / 2 = 3 of them, with nothing after.
    QTest::newRow("centred") << 10 << "abcd" << true << QStringList{"   abcd"};
    // (9 − 4) / 2 rounds down to 2.
    QTest::newRow("centred, odd room rounds down") << 9 << "abcd" << true << QStringList{"  abcd"};
    // Centred text wider than the slip is kept whole, not cut.
    QTest::newRow("centred, longer than the width") << 3 << "abcdef" << true << QStringList{"abcdef"};
    // Centring empty text still adds a line, of (4 − 0) / 2 = 2 blanks.
    QTest::newRow("centred, empty") << 4 << "" << true << QStringList{"  "};
    QTest::newRow("cut") << 4 << "abcdefghij" << false << QStringList{"abcd", "efgh", "ij"};
    QTest::newRow("cut, exact") << 5 << "abcde" << false << QStringList{"abcde"};
    // Cutting empty text adds no line at all, unlike centring it.
    QTest::newRow("cut, empty adds nothing") << 5 << "" << false << QStringList{};
    // A width of 0 or below would never get through the text: one character a line.
    QTest::newRow("cut, width 0") << 0 << "abc" << false << QStringList{"a", "b", "c"};
    QTest::newRow("cut, width below 0") << -3 << "ab" << false << QStringList{"a", "b"};
}

void TestSlip::addStr()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(bool, centered);
    QFETCH(QStringList, lines);
    TSlip slip(width);
    slip.AddStr(text, centered);
    QCOMPARE(slip.Lines(), lines);
    // Clear must drop every line, including the blank-only one that centring adds.
    slip.Clear();
    QVERIFY(slip.Lines().isEmpty());
}

void TestSlip::addPair_data()
{
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<int>("width2");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("lines");
    // Label, blanks and value make 4 + 3 + 3 = 10, the slip's width.
    QTest::newRow("right") << true << 0 << "ИНН:" << "123" << QStringList{"ИНН:   123"};
    // 4 + 6 is exactly the width, but one blank is kept after the label, so the 11 characters are
    // cut at 10.
    QTest::newRow("right, filling the width exactly, one blank and cut")
        << true << 0 << "ИНН:" << "123456" << QStringList{"ИНН: 12345", "6"};
    QTest::newRow("right, longer than the width") << true << 0 << "Адрес:" << "Москва, Ленина"
                                                  << QStringList{"Адрес: Мос", "ква, Ленин", "а"};
    // An empty value leaves the label padded with blanks to the full width.
    QTest::newRow("right, empty value") << true << 0 << "Сайт:" << "" << QStringList{"Сайт:     "};
    // The label is padded to the column of 8, then followed by ": " and the value.
    QTest::newRow("label column") << false << 8 << "ИНН" << "123" << QStringList{"ИНН     : 123"};
    // A label longer than the column is kept whole.
    QTest::newRow("label longer than the column") << false << 2 << "ИНН" << "123" << QStringList{"ИНН: 123"};
    // In this layout the line may run past the slip's width of 10.
    QTest::newRow("label column, never cut") << false << 4 << "ИНН" << "1234567890123"
                                             << QStringList{"ИНН : 1234567890123"};
}

void TestSlip::addPair()
{
    QFETCH(bool, rightAligned);
    QFETCH(int, width2);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QStringList, lines);
    TSlip slip(10);
    slip.SetRightAligned(rightAligned);
    slip.SetWidth2(width2);
    slip.AddPair(label, value);
    QCOMPARE(slip.Lines(), lines);
}

REGISTER_TEST(TestSlip)
#include "tst_Slip.moc"
