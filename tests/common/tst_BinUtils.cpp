/*
 * Tests the BinUtils helpers with Qt Test's data-driven slots: each _data slot builds a table of
 * named rows, and Qt Test runs the slot of the same name once per row, fetching its columns and
 * comparing the helper's result with the expected one. The cases cover hex text and back,
 * little-endian conversion between bytes and a qint64 read from a 1-based position, setting and
 * testing single bits, rounding to a multiple of a step, and a 16-bit CRC. intToBin also reads its
 * bytes back through BinToInt, so the two directions are checked against each other. The class is
 * registered with the test registry, and the moc include supplies its Q_OBJECT code.
 */
#include "BinUtils.h"
#include "TestRegistry.h"

#include <QTest>
#include <cmath>

// Hex texts, little-endian integers, bits and rounding.
class TestBinUtils : public QObject
{
    Q_OBJECT

private slots:
    void bytesToHex_data();
    void bytesToHex();
    void hexToBytes_data();
    void hexToBytes();
    void everyByteSurvivesHexAndBack();
    void binToInt_data();
    void binToInt();
    void intToBin_data();
    void intToBin();
    void setBit_data();
    void setBit();
    void testBit_data();
    void testBit();
    void exRound_data();
    void exRound();
    void crcCCITT16_data();
    void crcCCITT16();
};

void TestBinUtils::bytesToHex_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // Each byte is two upper-case digits with one blank only between bytes: 0x01 0xAB gives "01
    // AB", and no bytes give an empty string with no blank.
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("one byte, no blank") << QByteArray::fromHex("00") << "00";
    QTest::newRow("upper case, one blank between") << QByteArray::fromHex("01ab") << "01 AB";
    QTest::newRow("extremes") << QByteArray::fromHex("ff007f80") << "FF 00 7F 80";
}

void TestBinUtils::bytesToHex()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(BytesToHex(bytes), expected);
}

void TestBinUtils::hexToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("pairs with a blank") << "0A 1b" << QByteArray::fromHex("0a1b");
    QTest::newRow("pairs run together") << "0A1B" << QByteArray::fromHex("0a1b");
    // A lone digit is a byte of its own when a blank ends it: "A" becomes 0x0A.
    QTest::newRow("single digit ended by a blank") << "A 1B" << QByteArray::fromHex("0a1b");
    QTest::newRow("single digits") << "1 2 3" << QByteArray::fromHex("010203");
    // Digits that run together are taken in pairs, and a digit left over becomes its own byte:
    // "123" splits as 12 and 3, giving 0x12 0x03.
    QTest::newRow("odd digit count: pairs first") << "123" << QByteArray::fromHex("1203");
    QTest::newRow("odd digit count after a pair") << "0A1" << QByteArray::fromHex("0a01");
    QTest::newRow("lower case") << "ff ab" << QByteArray::fromHex("ffab");
    QTest::newRow("many blanks") << "  0A    1B  " << QByteArray::fromHex("0a1b");
    QTest::newRow("line breaks and tabs around") << "\t0A\r\n1B\n" << QByteArray::fromHex("0a1b");
    // A tab is trimmed, not a blank: it neither ends the token nor stays in it.
    QTest::newRow("tab inside a token") << "0\tA" << QByteArray::fromHex("0a");
    QTest::newRow("tab then blank ends the token") << "0\t A" << QByteArray::fromHex("000a");
    QTest::newRow("line break inside a token") << "1\r\n2 3" << QByteArray::fromHex("1203");
    // Parsing stops at the first character that is not hex. The bytes read before it are kept, and
    // valid tokens after it are dropped.
    QTest::newRow("invalid token mid-text ends it") << "0A ZZ 1B" << QByteArray::fromHex("0a");
    QTest::newRow("invalid half of a pair") << "0AZ1 1B" << QByteArray::fromHex("0a");
    QTest::newRow("invalid single ended by a blank") << "0A G 1B" << QByteArray::fromHex("0a");
    // An invalid character before any byte leaves the result empty. The same holds for "0x1A",
    // whose x spoils the first pair.
    QTest::newRow("invalid at the start") << "G0A" << QByteArray();
    QTest::newRow("invalid last single dropped") << "0A G" << QByteArray::fromHex("0a");
    QTest::newRow("prefix is not hex") << "0x1A" << QByteArray();
    QTest::newRow("comma is not a separator") << "0A,1B" << QByteArray::fromHex("0a");
    // Only the ASCII blank separates tokens. A comma, U+00A0 or a full-width digit stops parsing
    // like any other non-hex character.
    QTest::newRow("no-break space is not a blank") << QString::fromUtf8("0A\u00a01B") << QByteArray::fromHex("0a");
    QTest::newRow("full-width digits are not hex") << QString::fromUtf8("\uff10\uff21") << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("blanks only") << "   " << QByteArray();
}

void TestBinUtils::hexToBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(HexToBytes(text), expected);
}

void TestBinUtils::everyByteSurvivesHexAndBack()
{
    QByteArray bytes;
    // Every value from 0x00 to 0xFF in order, so each digit pair must parse back to the byte it
    // came from.
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    QCOMPARE(HexToBytes(BytesToHex(bytes)), bytes);
}

void TestBinUtils::binToInt_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("expected");
    // Nine bytes, one more than a qint64 holds, so reads can reach the last byte and run one byte
    // past it.
    const QByteArray nine = QByteArray::fromHex("010203040506070809");
    // Position 1 is the first byte, and the first byte read is the least significant: pos 1 with
    // count 2 reads 01 02 and gives 0x0201.
    QTest::newRow("first byte") << nine << 1 << 1 << qint64(0x01);
    QTest::newRow("least significant first") << nine << 1 << 2 << qint64(0x0201);
    QTest::newRow("from the middle") << nine << 2 << 3 << qint64(0x040302);
    QTest::newRow("eight bytes") << nine << 1 << 8 << qint64(0x0807060504030201);
    QTest::newRow("up to the last byte") << nine << 2 << 8 << qint64(0x0908070605040302);
    QTest::newRow("last byte") << nine << 9 << 1 << qint64(0x09);
    // Bytes 3 to 10 would be needed, but only 9 exist. A short read gives 0, not part of a value,
    // as do a position below 1, a count outside 1 to 8 and empty data.
    QTest::newRow("one byte short") << nine << 3 << 8 << qint64(0);
    QTest::newRow("past the end") << nine << 10 << 1 << qint64(0);
    QTest::newRow("position 0") << nine << 0 << 1 << qint64(0);
    QTest::newRow("negative position") << nine << -1 << 1 << qint64(0);
    QTest::newRow("nine bytes") << nine << 1 << 9 << qint64(0);
    QTest::newRow("no bytes") << nine << 1 << 0 << qint64(0);
    QTest::newRow("negative count") << nine << 1 << -1 << qint64(0);
    QTest::newRow("empty data") << QByteArray() << 1 << 1 << qint64(0);
    // Fewer than eight bytes are unsigned; eight fill the signed value.
    QTest::newRow("four high bytes, no sign") << QByteArray(8, char(0xFF)) << 1 << 4 << qint64(0xFFFFFFFF);
    // Eight 0xFF bytes fill all 64 bits, so the result is the signed -1.
    QTest::newRow("eight high bytes") << QByteArray(8, char(0xFF)) << 1 << 8 << qint64(-1);
}

void TestBinUtils::binToInt()
{
    QFETCH(QByteArray, data);
    QFETCH(int, pos);
    QFETCH(int, count);
    QFETCH(qint64, expected);
    QCOMPARE(BinToInt(data, pos, count), expected);
}

void TestBinUtils::intToBin_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("two bytes") << qint64(0x0201) << 2 << QByteArray::fromHex("0102");
    // Only the low count bytes are written: 0x1FF with count 1 keeps 0xFF. Counts outside 1 to 8
    // give an empty array.
    QTest::newRow("high bytes cut") << qint64(0x1FF) << 1 << QByteArray::fromHex("ff");
    QTest::newRow("padded with zeros") << qint64(0x05) << 4 << QByteArray::fromHex("05000000");
    QTest::newRow("eight bytes") << qint64(0x123456789ABCDEF0) << 8 << QByteArray::fromHex("f0debc9a78563412");
    QTest::newRow("negative") << qint64(-2) << 8 << QByteArray::fromHex("feffffffffffffff");
    QTest::newRow("no bytes") << qint64(1) << 0 << QByteArray();
    QTest::newRow("nine bytes") << qint64(1) << 9 << QByteArray();
    QTest::newRow("negative count") << qint64(1) << -1 << QByteArray();
}

void TestBinUtils::intToBin()
{
    QFETCH(qint64, value);
    QFETCH(int, count);
    QFETCH(QByteArray, expected);
    const QByteArray bytes = IntToBin(value, count);
    QCOMPARE(bytes, expected);
    if (!bytes.isEmpty()) {
        // The read-back must equal the value masked to count bytes: count 1 masks 0x1FF with (1 <<
        // 8) - 1 = 0xFF. Count 8 skips the mask, because shifting a qint64 by 64 bits is
        // undefined.
        const qint64 low = count == 8 ? value : value & ((qint64(1) << (8 * count)) - 1);
        QCOMPARE(BinToInt(bytes, 1, count), low);
    }
}

void TestBinUtils::setBit_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("bit");
    QTest::addColumn<int>("expected");
    // Bits are numbered 0 to 7 from the least significant, and the other bits keep their state. A
    // number outside 0 to 7 leaves the byte as it was.
    QTest::newRow("lowest") << 0x00 << 0 << 0x01;
    QTest::newRow("highest") << 0x00 << 7 << 0x80;
    QTest::newRow("others kept") << 0x0F << 4 << 0x1F;
    QTest::newRow("already set") << 0x80 << 7 << 0x80;
    QTest::newRow("past the byte") << 0x00 << 8 << 0x00;
    QTest::newRow("negative") << 0x00 << -1 << 0x00;
}

void TestBinUtils::setBit()
{
    QFETCH(int, initial);
    QFETCH(int, bit);
    QFETCH(int, expected);
    // SetBit changes b in place, and b is a quint8 so the call works on a single byte.
    auto b = quint8(initial);
    SetBit(b, bit);
    QCOMPARE(int(b), expected);
}

void TestBinUtils::testBit_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("expected");
    QTest::newRow("bit 0 set") << qint64(1) << 0 << true;
    QTest::newRow("bit 0 clear") << qint64(2) << 0 << false;
    QTest::newRow("bit 31 set") << qint64(0x80000000) << 31 << true;
    QTest::newRow("bit 31 of -1") << qint64(-1) << 31 << true;
    // A shift past the width is undefined; the hardware would wrap it round to a low bit.
    QTest::newRow("bit 32") << qint64(-1) << 32 << false;
    // Only bits 0 to 31 can report true. Bits 32 and above, including the sign bit 63 of -1, and
    // negative numbers all give false even where the qint64 has the bit set.
    QTest::newRow("bit 32 of 2^32") << (qint64(1) << 32) << 32 << false;
    QTest::newRow("bit 64 wraps to bit 0 on the hardware") << qint64(1) << 64 << false;
    QTest::newRow("bit 63") << qint64(-1) << 63 << false;
    QTest::newRow("negative bit") << qint64(-1) << -1 << false;
}

void TestBinUtils::testBit()
{
    QFETCH(qint64, value);
    QFETCH(int, bit);
    QFETCH(bool, expected);
    QCOMPARE(TestBit(value, bit), expected);
}

void TestBinUtils::exRound_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    // 1.005 and 2.675 are a hair below the half in binary.
    QTest::newRow("1.005 up") << 1.005 << 0.01 << 1.01;
    QTest::newRow("1.004 down") << 1.004 << 0.01 << 1.00;
    QTest::newRow("-1.005 away from zero") << -1.005 << 0.01 << -1.01;
    QTest::newRow("-1.004 toward zero") << -1.004 << 0.01 << -1.00;
    QTest::newRow("2.675 up") << 2.675 << 0.01 << 2.68;
    QTest::newRow("just below a step") << 0.999995 << 0.01 << 1.00;
    QTest::newRow("0.996 up to the next whole") << 0.996 << 0.01 << 1.00;
    QTest::newRow("already a multiple") << 12.34 << 0.01 << 12.34;
    QTest::newRow("zero") << 0.0 << 0.01 << 0.0;
    // The tolerance lifts only values a hair below a half. 0.00001 is 0.001 steps, far from the
    // half, and still rounds to 0.
    QTest::newRow("tolerance alone does not round up") << 0.00001 << 0.01 << 0.0;
    // A half goes up to 3, not to the even 2.
    QTest::newRow("half up, not to even") << 2.5 << 1.0 << 3.0;
    QTest::newRow("negative half away") << -0.5 << 1.0 << -1.0;
    QTest::newRow("below half") << 0.49 << 1.0 << 0.0;
    QTest::newRow("tenths") << 123.45 << 0.1 << 123.5;
    // 10995116276.996 is 1099511627699.6 steps and rounds to 1099511627700 steps, so precision
    // must hold at this size.
    QTest::newRow("the register's largest sum") << 10995116276.996 << 0.01 << 10995116277.0;
}

void TestBinUtils::exRound()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(double, expected);
    // The multiple of the step chosen; the product itself carries the step's binary error.
    const double actual = ExRound(value, step);
    // The result is compared in whole steps, because 1.01 has no exact binary form. actual / step
    // must lie within 1e-6 of an integer, and that integer must equal expected / step rounded, for
    // example 101 for 1.01.
    const double steps = actual / step;
    QVERIFY2(std::llround(steps) == std::llround(expected / step) && std::fabs(steps - std::round(steps)) < 1e-6,
             qPrintable(QString::number(actual, 'g', 17)));
}

void TestBinUtils::crcCCITT16_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("the check value") << QByteArray("123456789") << 0x29B1;
    // With no data the result is 0xFFFF, so the register starts at 0xFFFF and is returned with no
    // final inversion.
    QTest::newRow("nothing: the initial value") << QByteArray() << 0xFFFF;
    QTest::newRow("bytes above 0x7F") << QByteArray::fromHex("ff00") << 7920;
    // These are 42 ASCII '0' characters (0x30 each), not zero bytes.
    QTest::newRow("42 zeros") << QByteArray(42, '0') << 27160;
}

void TestBinUtils::crcCCITT16()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    // The 16-bit result is cast to int so it compares with the int column.
    QCOMPARE(int(CRCCITT16(data)), crc);
}

REGISTER_TEST(TestBinUtils)
#include "tst_BinUtils.moc"
