/*
 * Data-driven Qt tests for CheckINN, CompareVersion, FFDName and ReasonTypeName, registered
 * through REGISTER_TEST. Each _data slot builds a table of named rows, and the matching slot runs
 * once per row, fetching it with QFETCH and comparing the result. CheckINN is expected to return
 * false for a wrong length or a wrong check digit. It is expected to throw EConvertError for a
 * non-digit inside a string of an accepted length. The 13-letter row still returns false, so the
 * length is judged before any character is read.
 */
#include "SysUtils.h"
#include "TestRegistry.h"
#include "untUtils.h"

#include <QTest>

// The INN check, version comparison and display names.
class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    void checkINN_data();
    void checkINN();
    void checkINNRaisesForALetter_data();
    void checkINNRaisesForALetter();
    void compareVersion_data();
    void compareVersion();
    void names_data();
    void names();
};

void TestUtils::checkINN_data()
{
    QTest::addColumn<QString>("inn");
    QTest::addColumn<bool>("valid");
    QTest::newRow("10 digits") << "1234567894" << true;
    QTest::newRow("10 digits, last changed") << "1234567895" << false;
    QTest::newRow("10 digits, check digit from a sum past 10") << "7707083893" << true;
    QTest::newRow("12 digits") << "500100732259" << true;
    QTest::newRow("12 digits, 11th and 12th wrong") << "500100732269" << false;
    // Only the 11th digit is wrong here, so this row fails unless both check digits of a 12-digit
    // value are tested, not just the last.
    QTest::newRow("12 digits, 11th wrong, 12th matching") << "500100732266" << false;
    QTest::newRow("12 digits, 12th wrong") << "500100732258" << false;
    // Rows where the checksum remainder comes to 10 and the expected check digit is therefore 0,
    // for both lengths.
    QTest::newRow("10 digits, remainder 10 gives 0") << "3449786900" << true;
    QTest::newRow("12 digits, remainder 10 gives 0") << "484751350008" << true;
    QTest::newRow("11 digits") << "12345678901" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("13 characters, letters never read") << "abcdefghijklm" << false;
}

void TestUtils::checkINN()
{
    QFETCH(QString, inn);
    QFETCH(bool, valid);
    QCOMPARE(CheckINN(inn), valid);
}

void TestUtils::checkINNRaisesForALetter_data()
{
    QTest::addColumn<QString>("inn");
    QTest::newRow("letter inside 10") << "12345A7894";
    QTest::newRow("letter as the check digit") << "123456789X";
    QTest::newRow("blank inside 12") << "5001007 2259";
}

void TestUtils::checkINNRaisesForALetter()
{
    QFETCH(QString, inn);
    // A non-digit inside a string of 10 or 12 characters is an exception, not a false result.
    QVERIFY_THROWS_EXCEPTION(EConvertError, CheckINN(inn));
}

void TestUtils::compareVersion_data()
{
    QTest::addColumn<QList<quint32>>("a");
    QTest::addColumn<QList<quint32>>("b");
    QTest::addColumn<int>("result");
    const QList<quint32> required = {4, 13, 0, 594};
    QTest::newRow("equal") << required << required << 0;
    QTest::newRow("greater minor") << QList<quint32>{4, 14, 0, 0} << required << 1;
    QTest::newRow("smaller build") << QList<quint32>{4, 13, 0, 593} << required << -1;
    QTest::newRow("first part decides") << QList<quint32>{5, 0, 0, 0} << required << 1;
    // 0xFFFFFFFF must count as larger than 4. Read as a signed 32-bit value it would be -1, and
    // the expected 1 would turn into -1.
    QTest::newRow("unsigned parts") << QList<quint32>{0xFFFFFFFF, 0, 0, 0} << required << 1;
}

void TestUtils::compareVersion()
{
    QFETCH(QList<quint32>, a);
    QFETCH(QList<quint32>, b);
    QFETCH(int, result);
    QCOMPARE(CompareVersion(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]), result);
    // Swapping the operands must negate the result, so each row checks both orders; the "equal"
    // row checks 0 both ways.
    QCOMPARE(CompareVersion(b[0], b[1], b[2], b[3], a[0], a[1], a[2], a[3]), -result);
}

void TestUtils::names_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("ffd");
    QTest::addColumn<QString>("reason");
    // Codes outside 0 to 4 give empty strings for both names. Code 0 has a format name but an
    // empty reason.
    QTest::newRow("-1") << -1 << "" << "";
    QTest::newRow("0") << 0 << "ФФД 1.0 beta" << "";
    QTest::newRow("1") << 1 << "ФФД 1.0 new" << "Замена ФН";
    QTest::newRow("2") << 2 << "ФФД 1.05" << "Замена ОФД";
    QTest::newRow("3") << 3 << "ФФД 1.1" << "Изменение реквизитов";
    QTest::newRow("4") << 4 << "ФФД 1.2" << "Изменение настроек ККТ";
    QTest::newRow("5") << 5 << "" << "";
    QTest::newRow("255, not chosen") << 255 << "" << "";
}

void TestUtils::names()
{
    QFETCH(int, code);
    QFETCH(QString, ffd);
    QFETCH(QString, reason);
    QCOMPARE(FFDName(code), ffd);
    QCOMPARE(ReasonTypeName(code), reason);
}

REGISTER_TEST(TestUtils)
#include "tst_untUtils.moc"
