/*
 * Tests TLineMemo, a view whose model holds one row per appended line. Append adds lines after
 * those already there. An empty list adds nothing, while an empty string adds a line. Clear
 * empties both Lines() and the model. Copying, by Ctrl+C or by CopySelection, joins the selected
 * rows with LF in row order.
 */
#include "LineMemo.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTest>

// The line memo keeps its lines as appended, and copies the selected ones in their order.
class TestLineMemo : public QObject
{
    Q_OBJECT

private slots:
    void appendedLinesFollowOnAndClearEmpties()
    {
        TLineMemo memo;
        memo.Append({"a", "b"});
        // An empty list adds no row, unlike the empty string appended next.
        memo.Append({});
        memo.Append({"", "c"});
        QCOMPARE(memo.Lines(), QStringList({"a", "b", "", "c"}));
        QCOMPARE(memo.model()->rowCount(), 4);
        QCOMPARE(memo.model()->index(3, 0).data().toString(), QStringLiteral("c"));
        memo.Clear();
        QVERIFY(memo.Lines().isEmpty());
        QCOMPARE(memo.model()->rowCount(), 0);
    }

    void copyTakesSelectedLinesInOrder()
    {
        TLineMemo memo;
        memo.Append({"first", "second", "third", "fourth"});
        // Selected from the bottom up: copied top down all the same.
        memo.selectionModel()->select(memo.model()->index(3, 0), QItemSelectionModel::Select);
        memo.selectionModel()->select(memo.model()->index(1, 0), QItemSelectionModel::Select);
        memo.selectionModel()->select(memo.model()->index(0, 0), QItemSelectionModel::Select);
        QApplication::clipboard()->clear();
        QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
        // Rows 3, 1 and 0 were selected in that order. The clipboard has them top down, with row 2
        // left out.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("first\nsecond\nfourth"));
    }

    void selectAllCopiesEveryLine()
    {
        TLineMemo memo;
        memo.Append({"x", "", "y"});
        memo.selectAll();
        QApplication::clipboard()->clear();
        memo.CopySelection();
        // The empty middle line stays as an empty line between two LFs.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("x\n\ny"));
    }
};

REGISTER_TEST(TestLineMemo)
#include "tst_LineMemo.moc"
