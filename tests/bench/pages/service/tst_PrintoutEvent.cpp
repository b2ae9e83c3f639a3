/*
 * Checks PrintoutLines, which splits a data event's bytes into lines decoded in one of two 8-bit
 * code pages, and AppendPrintoutLines, which adds such lines to a QPlainTextEdit.
 */
#include "PrintoutEvent.h"
#include "TestRegistry.h"

#include <QPlainTextEdit>
#include <QTest>

// One data event of the printout listener: the bytes as lines, and the lines at the memo's end.
class TestPrintoutEvent : public QObject
{
    Q_OBJECT

private slots:
    void bytesBecomeLines_data();
    void bytesBecomeLines();
    void eachEventStartsALineOfItsOwn();
    void memoKeepsTheNewestLinesAtItsLimit();
};

void TestPrintoutEvent::bytesBecomeLines_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("cp866");
    QTest::addColumn<QStringList>("lines");
    // No bytes give no lines at all, not one empty line.
    QTest::newRow("nothing") << QByteArray() << true << QStringList();
    QTest::newRow("one break") << QByteArray("\r\n") << true << QStringList({""});
    QTest::newRow("three without a final break") << QByteArray("a\rb\nc") << true << QStringList({"a", "b", "c"});
    // A final break ends the last line without opening an empty one after it.
    QTest::newRow("CR LF is one break") << QByteArray("a\r\n\r\nb\r\n") << true << QStringList({"a", "", "b"});
    // Only CR followed by LF joins into one break; LF then CR counts as two, which leaves an empty
    // line between them.
    QTest::newRow("LF CR is two") << QByteArray("a\n\rb") << true << QStringList({"a", "", "b"});
    // Under CP866 each box-drawing byte comes out as a question mark.
    QTest::newRow("CP866 letters and box drawing") << QByteArray("\x8F\xE0\xA8\xA2\xA5\xE2 \xC9\xCD\xBB") << true
                                                   << QStringList({"Привет ???"});
    QTest::newRow("code page itself") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << false << QStringList({"Привет"});
    // A zero byte stays inside the line and neither ends it nor splits it.
    QTest::newRow("NUL is a character") << QByteArray("a\0b", 3) << false << QStringList({QStringLiteral("a") + QChar(0) + "b"});
}

void TestPrintoutEvent::bytesBecomeLines()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, cp866);
    QFETCH(QStringList, lines);
    QCOMPARE(PrintoutLines(data, cp866), lines);
}

void TestPrintoutEvent::eachEventStartsALineOfItsOwn()
{
    QPlainTextEdit memo;
    AppendPrintoutLines(&memo, {"a", "b"});
    // An empty event adds nothing, while an empty string inside an event adds an empty line.
    AppendPrintoutLines(&memo, {});
    AppendPrintoutLines(&memo, {"c"});
    AppendPrintoutLines(&memo, {"", "d"});
    QCOMPARE(memo.toPlainText(), QStringLiteral("a\nb\nc\n\nd"));
}

void TestPrintoutEvent::memoKeepsTheNewestLinesAtItsLimit()
{
    QPlainTextEdit memo;
    // With the memo limited to three blocks, appending five lines drops the oldest two.
    memo.setMaximumBlockCount(3);
    AppendPrintoutLines(&memo, {"1", "2"});
    AppendPrintoutLines(&memo, {"3", "4", "5"});
    QCOMPARE(memo.toPlainText(), QStringLiteral("3\n4\n5"));
}

REGISTER_TEST(TestPrintoutEvent)

#include "tst_PrintoutEvent.moc"
