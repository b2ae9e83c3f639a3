#include "ResultMemo.h"
#include "TestRegistry.h"

#include <QPlainTextEdit>
#include <QTest>

// A page's memo of results: read-only, yet a place the focus shows in.
class TestResultMemo : public QObject
{
    Q_OBJECT

private slots:
    // Reached by Tab, it shows a caret that the keys move and select with, as a read-only text does;
    // typing changes nothing.
    void focusShowsACaretTheKeysMove()
    {
        QWidget window;
        QPlainTextEdit *memo = CreateResultMemo(&window, QStringLiteral("Memo"));
        memo->setPlainText(QStringLiteral("Номер ФН    : 9999078900012345\nНомер ФД    : 6"));
        window.show();
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Down);
        QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("Номер ФД    : 6"));
        QTest::keyClicks(memo, QStringLiteral("x"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("Номер ФН    : 9999078900012345\nНомер ФД    : 6"));
    }
};

REGISTER_TEST(TestResultMemo)
#include "tst_ResultMemo.moc"
