/*
 * Checks the registration number helpers: a 16-bit check sum over text, left padding with zeros,
 * generating a number from an ordinal, an INN and a serial, and checking a number against the same
 * INN and serial. Generating and checking are tied together. The number produced in generate_data
 * is the valid case in checkRNM, and each invalid case alters one part of it.
 */
#include "RNMUtil.h"
#include "TestRegistry.h"

#include <QTest>

// The registration number and its check part.
class TestRNMUtil : public QObject
{
    Q_OBJECT

private slots:
    void checkCRC_data();
    void checkCRC();
    void padWithZeros_data();
    void padWithZeros();
    void generate_data();
    void generate();
    void checkRNM_data();
    void checkRNM();
};

void TestRNMUtil::checkCRC_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("crc");
    // Nine digits give 0x29B1, and with no input the sum stays at its start value 0xFFFF.
    QTest::newRow("standard check value") << "123456789" << 0x29B1;
    QTest::newRow("empty is the initial value") << "" << 0xFFFF;
    QTest::newRow("one digit") << "A" << 0xB915;
    // Only a unit's low byte counts: U+0131 counts as 0x31, the digit 1.
    QTest::newRow("high byte ignored") << QString(QChar(0x0131)) + "23456789" << 0x29B1;
}

void TestRNMUtil::checkCRC()
{
    QFETCH(QString, text);
    QFETCH(int, crc);
    // The sum is cast to int so that it compares with the int column.
    QCOMPARE(int(RNMCheckCRC(text)), crc);
}

void TestRNMUtil::padWithZeros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("padded");
    QTest::newRow("short") << "1" << 10 << "0000000001";
    QTest::newRow("exact") << "1234567890" << 10 << "1234567890";
    // Padding never truncates: text longer than the length comes back unchanged.
    QTest::newRow("longer is kept whole") << "123456789012" << 10 << "123456789012";
    QTest::newRow("empty") << "" << 3 << "000";
}

void TestRNMUtil::padWithZeros()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, padded);
    QCOMPARE(PadWithZeros(text, length), padded);
}

void TestRNMUtil::generate_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("rnm");
    // The ordinal is padded to ten digits and followed by a six-digit check part, so "0000000001"
    // plus "045587".
    QTest::newRow("ordinal 1") << "1" << "123456789012" << "1" << "0000000001045587";
    // A 12-character ordinal is not cut, so the number grows.
    QTest::newRow("long ordinal") << "123456789012" << "123456789012" << "1" << "123456789012000484";
}

void TestRNMUtil::generate()
{
    QFETCH(QString, number);
    QFETCH(QString, inn);
    QFETCH(QString, serial);
    QFETCH(QString, rnm);
    QCOMPARE(GenerateRNMNumber(number, inn, serial), rnm);
}

void TestRNMUtil::checkRNM_data()
{
    QTest::addColumn<QString>("rnm");
    QTest::addColumn<bool>("valid");
    // This is exactly what generate produces for ordinal 1, INN 123456789012 and serial 1.
    QTest::newRow("generated") << "0000000001045587" << true;
    QTest::newRow("check part changed") << "0000000001045588" << false;
    QTest::newRow("last six changed") << "0000000001999999" << false;
    // Blanks are not trimmed before the check.
    QTest::newRow("leading blanks") << "  0000000001045587" << false;
    // Changing only the ordinal breaks the match, so the check part depends on it.
    QTest::newRow("ordinal changed") << "0000000002045587" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRNMUtil::checkRNM()
{
    QFETCH(QString, rnm);
    QFETCH(bool, valid);
    // Every row is checked against the INN and serial used in generate_data.
    QCOMPARE(CheckRNM(rnm, "123456789012", "1"), valid);
}

// The moc include is needed because the Q_OBJECT class is declared in this file.
REGISTER_TEST(TestRNMUtil)
#include "tst_RNMUtil.moc"
