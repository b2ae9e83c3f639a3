/*
 * Two cases, one pasting through the application clipboard and one typing keys, check how the
 * memo's blocks map to the text that Text() returns.
 */
#include "DataMemo.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

// The data memo reads as a Windows memo: CR LF between lines, a lone LF inside its line.
class TestDataMemo : public QObject
{
    Q_OBJECT

private slots:
    void pastedLineFeedStaysInItsLine()
    {
        TDataMemo memo(QStringLiteral("memData"));
        QApplication::clipboard()->setText(QStringLiteral("12\r\n34\n5"));
        memo.paste();
        // Only the CR LF starts a new block, so the pasted text makes two blocks and the lone LF
        // stays inside the second.
        QCOMPARE(memo.blockCount(), 2);
        QCOMPARE(memo.Text(), QStringLiteral("12\r\n34\n5"));
    }

    void typedBreaks()
    {
        TDataMemo memo(QStringLiteral("memData"));
        QTest::keyClicks(&memo, QStringLiteral("ab"));
        // Shift+Return breaks within the block and reads back as LF. The plain Return below starts
        // a new block and reads back as CR LF.
        QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&memo, QStringLiteral("c"));
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClicks(&memo, QStringLiteral("d"));
        QCOMPARE(memo.Text(), QStringLiteral("ab\nc\r\nd"));
    }
};

REGISTER_TEST(TestDataMemo)
#include "tst_DataMemo.moc"
