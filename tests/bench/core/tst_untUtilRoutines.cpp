/*
 * Checks untUtil's free routines against tables of typed input and expected output. Each `_data`
 * slot builds rows that the slot of the same name fetches and compares. Sums must come out in
 * Currency ten-thousandths, rounded to the kopeck and kept within the register's bounds. Refusals
 * are caught as Exception and matched on their exact message text. One slot swaps the process-wide
 * default QLocale and puts it back before it compares anything.
 */
#include "Exceptions.h"
#include "TestRegistry.h"
#include "untUtil.h"

#include <QLocale>
#include <QTest>

// The routines of untUtil that read page fields and format results (the settings store is TestUntUtil's).
class TestUntUtilRoutines : public QObject
{
    Q_OBJECT

private slots:
    void getSumm_data();
    void getSumm();
    void getSummRefuses_data();
    void getSummRefuses();
    void getSummIgnoresTheUsersLocale();
    void checkIntStr_data();
    void checkIntStr();
    void notSetNotes_data();
    void notSetNotes();
    void strToHex_data();
    void strToHex();
    void getBitStr_data();
    void getBitStr();
    void tcpPortRoundTrip_data();
    void tcpPortRoundTrip();
    void everyTcpPortCodeRoundTrips();
};

namespace {

// Shared prefix of the refusal messages. GetSumm adds "\r\n" and the quoted field name, while
// CheckIntStr adds a blank instead.
const QString FieldErrorText = QStringLiteral("Некорректное значение в поле");

} // namespace

void TestUntUtilRoutines::getSumm_data()
{
    QTest::addColumn<QString>("text");
    // A sum is multiplied by 10000, so 1,2 roubles is 12000 and kopecks end in two zeros.
    QTest::addColumn<qint64>("expected");  // Currency's ten-thousandths
    QTest::newRow("comma and a thousands blank") << "1 234,5" << qint64(12345000);
    // 12.345 rounds to 12.35, which times 10000 is 123500; 12,344 in the next row rounds down to
    // 12.34.
    QTest::newRow("point, rounded up") << "12.345" << qint64(123500);
    QTest::newRow("comma, rounded down") << "12,344" << qint64(123400);
    // 1.005 as a double lies just under 1.005, yet the row expects 1.01. Rounding to the kopeck
    // must therefore treat the typed half as a half, and move the negative case away from zero as
    // well.
    QTest::newRow("binary hair below the half") << "1.005" << qint64(10100);
    QTest::newRow("negative half away from zero") << "-1.005" << qint64(-10100);
    QTest::newRow("negative whole") << "-3" << qint64(-30000);
    QTest::newRow("explicit plus") << "+5" << qint64(50000);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("half a kopeck") << "0,005" << qint64(100);
    QTest::newRow("blanks around") << "  7  " << qint64(70000);
    // A blank is dropped even among the kopecks, so "1,2 3" reads as 1.23.
    QTest::newRow("blank among decimals") << "1,2 3" << qint64(12300);
    // The highest accepted positive sum. A kopeck or a rouble more is refused in
    // getSummRefuses_data.
    QTest::newRow("the register's bound") << "10995116277" << qint64(109951162770000);
    QTest::newRow("the bound written with kopecks") << "10995116277,00" << qint64(109951162770000);
    // The negative range is wider than the positive one: -20000000000 passes although it lies
    // below minus the positive bound.
    QTest::newRow("below minus the bound") << "-20000000000" << qint64(-200000000000000);
    // The lowest accepted sum. -11258999068427 in the refusal table is one rouble past it.
    QTest::newRow("the negative bound") << "-11258999068426" << qint64(-112589990684260000);
    QTest::newRow("near the negative bound, every kopeck kept") << "-11258999068425,99" << qint64(-112589990684259900);
    // Sums whose double lies just below them: times 100 they fall a hair short of the kopecks typed
    // (0.29 gives 28.999999999999996), so only rounding, never cutting, keeps the last kopeck.
    QTest::newRow("0,29") << "0,29" << qint64(2900);
    QTest::newRow("0,58") << "0,58" << qint64(5800);
    QTest::newRow("0,57") << "0,57" << qint64(5700);
    QTest::newRow("0,07") << "0,07" << qint64(700);
    QTest::newRow("1,15") << "1,15" << qint64(11500);
    QTest::newRow("2,3") << "2,3" << qint64(23000);
    QTest::newRow("4,35") << "4,35" << qint64(43500);
    QTest::newRow("8,2") << "8,2" << qint64(82000);
    QTest::newRow("9.95") << "9.95" << qint64(99500);
    QTest::newRow("16,58") << "16,58" << qint64(165800);
    QTest::newRow("19,99") << "19,99" << qint64(199900);
    // 2,675 is another value a double holds just below the half; the row expects it to round up to
    // 2,68.
    QTest::newRow("2,675 half up") << "2,675" << qint64(26800);
    QTest::newRow("1 234 567,89") << "1 234 567,89" << qint64(12345678900);
    QTest::newRow("999999999,99") << "999999999,99" << qint64(9999999999900);
    QTest::newRow("-0,29") << "-0,29" << qint64(-2900);
    QTest::newRow("-4,35") << "-4,35" << qint64(-43500);
}

// Only the Value member of GetSumm's result is compared; the field name matters only when the
// routine refuses.
void TestUntUtilRoutines::getSumm()
{
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(GetSumm(text, QStringLiteral("Сумма")).Value, expected);
}

void TestUntUtilRoutines::getSummRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("trailing letter") << "12a";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("comma and point") << "1,2.3";
    QTest::newRow("sign only") << "-";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("plus minus") << "+-1";
    // Only the plain blank is stripped, so a trailing tab makes the text invalid.
    QTest::newRow("tab is not a blank") << "1\t";
    QTest::newRow("Cyrillic O for a zero") << QString::fromUtf8("1О");
    // These rows ensure that words a double parser could accept as NaN or infinity are refused.
    QTest::newRow("nan") << "nan";
    QTest::newRow("NaN") << "NaN";
    QTest::newRow("inf") << "inf";
    QTest::newRow("-inf") << "-inf";
    QTest::newRow("infinity") << "Infinity";
    QTest::newRow("a kopeck above the bound") << "10995116277.01";
    QTest::newRow("a rouble above the bound") << "10995116278";
    // 1e400 overflows a double, and 1e300 overflows the Currency range, and both must raise the
    // field error rather than yield a value.
    QTest::newRow("past double") << "1e400";
    QTest::newRow("negative past double") << "-1e400";
    QTest::newRow("negative past Currency") << "-1e300";
    QTest::newRow("twenty nines negative") << "-99999999999999999999";
    QTest::newRow("past the negative bound") << "-11258999068427";
    QTest::newRow("negative with kopecks a double cannot hold") << "-510055555510555.3";
}

void TestUntUtilRoutines::getSummRefuses()
{
    QFETCH(QString, text);
    try {
        // Reaching the next line means the text was accepted, which fails the row.
        GetSumm(text, QStringLiteral("Сумма чека"));
        QFAIL("no exception");
    } catch (const Exception &e) {
        // The quoted field name follows a line break here, unlike CheckIntStr's message.
        QCOMPARE(e.Message, FieldErrorText + QStringLiteral("\r\n\"Сумма чека\""));
    }
}

void TestUntUtilRoutines::getSummIgnoresTheUsersLocale()
{
    // In German "1.5" is fifteen with a thousands point.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const qint64 value = GetSumm(QStringLiteral("1.5"), QStringLiteral("Сумма")).Value;
    // The default is restored before QCOMPARE, because a failing compare returns at once and would
    // otherwise leave the German locale set for later tests. 15000 is 1.5 roubles, which shows the
    // point was read as a decimal separator.
    QLocale::setDefault(previous);
    QCOMPARE(value, qint64(15000));
}

void TestUntUtilRoutines::checkIntStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    // Only the length is checked: empty text and letters pass, and at most 1024 characters are
    // allowed.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters pass") << "abc" << false;
    QTest::newRow("1024 characters") << QString(1024, u'9') << false;
    QTest::newRow("1025 characters") << QString(1025, u'9') << true;
}

void TestUntUtilRoutines::checkIntStr()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    try {
        CheckIntStr(text, QStringLiteral("Строка"));
        QVERIFY(!refused);
    } catch (const Exception &e) {
        QVERIFY(refused);
        QCOMPARE(e.Message, FieldErrorText + QStringLiteral(" \"Строка\""));
    }
}

void TestUntUtilRoutines::notSetNotes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("rnm");
    QTest::addColumn<QString>("serialNumber");
    // Empty text gives "не задан" for INN and RNM but "не введен" for the serial number.
    QTest::newRow("empty") << "" << "не задан" << "не задан" << "не введен";
    QTest::newRow("set") << "7701" << "7701" << "7701" << "7701";
    // A single blank is not trimmed away, so it counts as a value that is set.
    QTest::newRow("a blank is set") << " " << " " << " " << " ";
}

void TestUntUtilRoutines::notSetNotes()
{
    QFETCH(QString, text);
    QFETCH(QString, inn);
    QFETCH(QString, rnm);
    QFETCH(QString, serialNumber);
    QCOMPARE(GetINN(text), inn);
    QCOMPARE(GetRNM(text), rnm);
    QCOMPARE(GetSerialNumber(text), serialNumber);
}

void TestUntUtilRoutines::strToHex_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("spaces");
    QTest::addColumn<QString>("expected");
    // Hex digits are upper case. With blanks, one follows every byte, the last included, so "01 AB
    // " ends in a blank.
    QTest::newRow("with blanks, one after each pair") << QByteArray::fromHex("01ab") << true << "01 AB ";
    QTest::newRow("without blanks") << QByteArray::fromHex("01ab") << false << "01AB";
    QTest::newRow("one byte with blank") << QByteArray::fromHex("ff") << true << "FF ";
    QTest::newRow("extremes without") << QByteArray::fromHex("00ff7f80") << false << "00FF7F80";
    // An empty array gives an empty string whichever way the blanks are set.
    QTest::newRow("empty with blanks") << QByteArray() << true << "";
    QTest::newRow("empty without") << QByteArray() << false << "";
}

void TestUntUtilRoutines::strToHex()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, spaces);
    QFETCH(QString, expected);
    QCOMPARE(StrToHex(data, spaces), expected);
}

void TestUntUtilRoutines::getBitStr_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << qint64(4) << 2 << "[да]";
    QTest::newRow("clear") << qint64(4) << 1 << "[нет]";
    // Bit 31 of 0x80000000 must read as set, even though the value does not fit a signed 32-bit
    // int.
    QTest::newRow("bit 31") << qint64(0x80000000) << 31 << "[да]";
    // -1 has all 64 bits set, yet bit 32 reads as clear, so only bits 0 to 31 are looked at.
    QTest::newRow("past bit 31") << qint64(-1) << 32 << "[нет]";
}

void TestUntUtilRoutines::getBitStr()
{
    QFETCH(qint64, value);
    QFETCH(int, bit);
    QFETCH(QString, expected);
    QCOMPARE(GetBitStr(value, bit), expected);
}

void TestUntUtilRoutines::tcpPortRoundTrip_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("roundTrips");
    // 12345 is 0x3039. Its top four bits (3) and bottom four (9) make the code 0x39. Its middle
    // eight bits are 0x03, like those of 0x0030 and 0xF03F, so it decodes back to itself.
    QTest::newRow("12345") << 12345 << 0x39 << true;
    QTest::newRow("lowest that fits") << 0x0030 << 0x00 << true;
    QTest::newRow("highest that fits") << 0xF03F << 0xFF << true;
    // 7778 is 0x1E62, which gives code 0x12; its middle bits are not 0x03, so decoding yields
    // another port.
    QTest::newRow("7778") << 7778 << 0x12 << false;
    QTest::newRow("80") << 80 << 0x00 << false;
    // 0x1134 and 0x0020 carry 0x13 and 0x02 in the middle bits, so they encode but do not
    // round-trip.
    QTest::newRow("middle bits 0x13") << 0x1134 << 0x14 << false;
    QTest::newRow("middle bits 0x02") << 0x0020 << 0x00 << false;
}

void TestUntUtilRoutines::tcpPortRoundTrip()
{
    QFETCH(int, port);
    QFETCH(int, code);
    QFETCH(bool, roundTrips);
    QCOMPARE(int(EncodeTCPPort(quint16(port))), code);
    QCOMPARE(DecodeTCPPort(EncodeTCPPort(quint16(port))) == port, roundTrips);
}

void TestUntUtilRoutines::everyTcpPortCodeRoundTrips()
{
    // The reverse direction holds for all 256 codes: decoding always gives a port whose code is
    // the one decoded.
    for (int code = 0; code < 256; ++code)
        QCOMPARE(int(EncodeTCPPort(DecodeTCPPort(quint8(code)))), code);
}

REGISTER_TEST(TestUntUtilRoutines)
#include "tst_untUtilRoutines.moc"
