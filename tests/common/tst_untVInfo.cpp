/*
 * Checks the version and program-file helpers. ParseFileVersion and FormatFileVersion must
 * round-trip four dot-separated 16-bit parts, and any malformed text must format as 0.0.0.0. The
 * version getters must agree with the build's EXPECTED_PROGRAM_VERSION, and the module file name
 * must match the running test binary.
 */
#include "TestRegistry.h"
#include "untVInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

// The program file and the version both programs report.
class TestVInfo : public QObject
{
    Q_OBJECT

private slots:
    void parseFileVersion_data();
    void parseFileVersion();
    void programVersionIsTheProjectVersion();
    void moduleFileNameIsTheRunningProgram();
};

void TestVInfo::parseFileVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("project version") << "1.0.0.1" << "1.0.0.1";
    QTest::newRow("multi-digit parts") << "4.15.0.620" << "4.15.0.620";
    QTest::newRow("16-bit limit") << "65535.0.0.65535" << "65535.0.0.65535";
    // Leading zeros are accepted, but formatting prints the numeric values, so "01.002" becomes
    // "1.2".
    QTest::newRow("leading zeros") << "01.002.0.0" << "1.2.0.0";
    // Every row from here on is rejected and formats as the all-zero version. A part must be plain
    // ASCII digits no larger than 65535.
    QTest::newRow("missing") << "" << "0.0.0.0";
    QTest::newRow("three parts") << "1.2.3" << "0.0.0.0";
    QTest::newRow("five parts") << "1.2.3.4.5" << "0.0.0.0";
    QTest::newRow("empty part") << "1..3.4" << "0.0.0.0";
    QTest::newRow("past 16 bits") << "1.2.3.99999" << "0.0.0.0";
    QTest::newRow("just past 16 bits") << "1.2.3.65536" << "0.0.0.0";
    QTest::newRow("sign") << "1.2.3.+4" << "0.0.0.0";
    QTest::newRow("blank") << "1.2.3.4 " << "0.0.0.0";
    QTest::newRow("letters") << "1.2.3.4a" << "0.0.0.0";
    QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("1.2.3.\u0664") << "0.0.0.0";
}

void TestVInfo::parseFileVersion()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FormatFileVersion(ParseFileVersion(text)), expected);
}

// PROJECT_VERSION of the build, handed to this test as it is.
void TestVInfo::programVersionIsTheProjectVersion()
{
    const QString expected = QStringLiteral(EXPECTED_PROGRAM_VERSION);
    QVERIFY(expected != QStringLiteral("0.0.0.0"));
    QCOMPARE(FormatFileVersion(GetFileVersionInfo()), expected);
    QCOMPARE(GetFileVersionInfoStr(), expected);
    QCOMPARE(GetModuleVersion(), expected);
}

void TestVInfo::moduleFileNameIsTheRunningProgram()
{
    // Both paths are canonicalized, which removes symlinks and relative parts, so the comparison
    // does not depend on how the test was launched.
    const QString expected = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    QCOMPARE(QFileInfo(GetModuleFileName()).canonicalFilePath(), expected);
    QVERIFY(QFileInfo(GetModuleFileName()).isAbsolute());
    QCOMPARE(GetModFileName(), GetModuleFileName());
}

REGISTER_TEST(TestVInfo)
#include "tst_untVInfo.moc"
