/*
 * Tests for the "Буфер" page, which reads the register's print buffer back into the page's memo.
 * TBufferPage fills the buffer through the driver before the press and puts placeholder text in
 * the memo, so each test can see whether a press replaced, kept or cleared it. Failures are staged
 * by queuing answers in the emulator's script for one driver method, and a stop is staged by a
 * zero-delay click on the page's stop button.
 */
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The page "Буфер" on a register whose print buffer holds the lines printed before the press.
struct TBufferPage : TPageHarness
{
    explicit TBufferPage(const QStringList &printed) : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Буфер"))
    {
        TDriver &d = Driver();
        // The buffer is cleared first, so it holds only the given lines and the read indices start
        // at 0.
        d.ClearPrintBuffer();
        for (const QString &line : printed) {
            d.StringForPrinting = line;
            d.PrintString();
        }
        // The placeholder shows when a press clears the memo instead of leaving the old text
        // behind.
        SetMemo({QStringLiteral("прежнее")});
    }
    // The stop button is looked up by object name each time it is needed.
    QPushButton *Stop() const { return Page()->findChild<QPushButton *>(QStringLiteral("btnStop")); }
};

const QStringList ThreeLines{"Первая", "Вторая", "Третья"};

} // namespace

// The page "Буфер": the register's print buffer, its count, a line, every line.
class TestPrintBufferPage : public QObject
{
    Q_OBJECT

private slots:
    void wholeBuffer_data();
    void wholeBuffer();
    void countShowsBufferedAndPrintedLines();
    void oneLineByItsNumber();
    void refusedCountShowsNothing();
};

void TestPrintBufferPage::wholeBuffer_data()
{
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QList<int>>("lineAnswers");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QString>("memo");
    // Every whole-buffer read starts by asking for the line count. The format "Только текст" is
    // sent as PrintBufferFormat 1.
    const QStringList count{"set PrintBufferFormat := 1", "call ReadPrintBufferLineNumber = 0"};
    // Lines are read by a 0-based index and shown in the memo as a three-digit number, a colon and
    // the text: index 2 gives "002: Третья".
    QTest::newRow("three lines") << ThreeLines << QList<int>{} << false
                                 << count + QStringList{"set LineNumber := 0", "call ReadPrintBufferLine = 0",
                                                        "set LineNumber := 1", "call ReadPrintBufferLine = 0",
                                                        "set LineNumber := 2", "call ReadPrintBufferLine = 0"}
                                 << "000: Первая\n001: Вторая\n002: Третья";
    // With no lines, only the count is asked and the memo ends empty.
    QTest::newRow("an empty buffer") << QStringList{} << QList<int>{} << false << count << "";
    // The second line answers 88: reading stops there, the line already read stays in the memo and
    // no error box is shown.
    QTest::newRow("a refused line keeps those before")
        << ThreeLines << QList<int>{0, 88} << false
        << count + QStringList{"set LineNumber := 0", "call ReadPrintBufferLine = 0", "set LineNumber := 1",
                               "call ReadPrintBufferLine = 88"}
        << "000: Первая";
    QTest::newRow("stopped after the first") << ThreeLines << QList<int>{} << true
                                             << count + QStringList{"set LineNumber := 0", "call ReadPrintBufferLine = 0"}
                                             << "000: Первая";
}

void TestPrintBufferPage::wholeBuffer()
{
    QFETCH(QStringList, printed);
    QFETCH(QList<int>, lineAnswers);
    QFETCH(bool, stop);
    QFETCH(QStringList, record);
    QFETCH(QString, memo);
    TBufferPage h(printed);
    h.SetText(QStringLiteral("cbPrintBufferFormat"), QStringLiteral("Только текст"));
    // Answers queued here replace the register's own answers to ReadPrintBufferLine, in order.
    h.Script().QueueCodes(TTarvinMethod::ReadPrintBufferLine, lineAnswers);
    if (stop)  // taken at the loop's first look at the window's messages
        QTimer::singleShot(0, h.Stop(), &QPushButton::click);
    QVERIFY(h.Press(QStringLiteral("Получить весь буфер")));
    QCOMPARE(h.Record(), record);
    QCOMPARE(h.MemoText(), memo);
    // Once the run ends, the stop button is disabled again and the start button is enabled again,
    // whether the run finished, failed or was stopped.
    QVERIFY(!h.Stop()->isEnabled());
    QVERIFY(h.Button(QStringLiteral("Получить весь буфер"))->isEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestPrintBufferPage::countShowsBufferedAndPrintedLines()
{
    TBufferPage h(ThreeLines);
    QVERIFY(h.Press(QStringLiteral("Получить количество строк")));
    QCOMPARE(h.Record(), QStringList{"call ReadPrintBufferLineNumber = 0"});
    // The same three lines are both buffered and printed, since each went through PrintString.
    QCOMPARE(h.Memo(), QStringList({"Количество строк в буфере печати : 3", "Количество напечатаных строк : 3"}));
}

void TestPrintBufferPage::oneLineByItsNumber()
{
    TBufferPage h(ThreeLines);
    // The format starts at "Все символы"; it is switched so that the row expects PrintBufferFormat
    // 1.
    QCOMPARE(h.Text(QStringLiteral("cbPrintBufferFormat")), QStringLiteral("Все символы"));
    h.SetText(QStringLiteral("cbPrintBufferFormat"), QStringLiteral("Только текст"));
    h.SetText(QStringLiteral("seLineNumber"), QStringLiteral("1"));
    QVERIFY(h.Press(QStringLiteral("Получить строку по номеру")));
    QCOMPARE(h.Record(), QStringList({"set LineNumber := 1", "set PrintBufferFormat := 1", "call ReadPrintBufferLine = 0"}));
    QCOMPARE(h.MemoText(), QStringLiteral("Вторая"));
    // "Очистить" empties only the memo and calls the driver for nothing.
    QVERIFY(h.Press(QStringLiteral("Очистить")));
    QCOMPARE(h.Record(), QStringList());
    QCOMPARE(h.MemoText(), QString());
}

void TestPrintBufferPage::refusedCountShowsNothing()
{
    TBufferPage h(ThreeLines);
    // The count answers 88: the memo is cleared rather than kept, and the page ends ready for
    // another press.
    h.Script().QueueResults(TTarvinMethod::ReadPrintBufferLineNumber, {{88, {}}});
    QVERIFY(h.Press(QStringLiteral("Получить количество строк")));
    QCOMPARE(h.MemoText(), QString());
    QVERIFY(h.Button(QStringLiteral("Получить количество строк"))->isEnabled());
    QVERIFY(!h.Stop()->isEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

REGISTER_TEST(TestPrintBufferPage)
#include "tst_fmuPrintBuffer.moc"
