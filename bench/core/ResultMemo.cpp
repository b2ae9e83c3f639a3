#include "ResultMemo.h"

#include "BaseForm.h"
#include "untTypes.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtMath>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextDocument>

namespace {

// The leading blank of a memo line, 40 characters of report and the caret.
constexpr int ReadableColumns = 42;

} // namespace

// Found once: every page has a memo, and every page is made at start-up.
const TMemoFont &MemoFont()
{
    static const TMemoFont font = [] {
        // Courier New where it is installed (rarely, here), else the system's fixed-pitch face: either
        // keeps the columns. Asking the font list first spares matching a face that is not there, and
        // that match is as dear as loading a face.
        QFont fixed = QFontDatabase::families().contains(QStringLiteral("Courier New"))
                          ? QFont(QStringLiteral("Courier New"))
                          : QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
        // Every character of a fixed-pitch face is as wide as one digit: measuring one spares shaping a
        // whole line.
        const qreal digit = QFontMetricsF(fixed).horizontalAdvance(QLatin1Char('0'));
        return TMemoFont{fixed, qCeil(ReadableColumns * digit)};
    }();
    return font;
}

void TMemoLines::AddLineWidth(const QString &name, const QString &value, int width)
{
    AddMemoLine(name.leftJustified(width) + QStringLiteral(": ") + value);
}

void TMemoLines::AddBool(const QString &name, bool flag)
{
    AddLineWidth(name, BoolToYesNo(flag), FBoolWidth);
}

void TMemoLines::AddSeparator()
{
    AddMemoLine(QString(FSeparatorWidth, QLatin1Char('-')));
}

QPlainTextEdit *CreateResultMemo(QWidget *parent, const QString &name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    // A Tab stop shows where the focus is: a caret the keys move and select with, as a read-only text has.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const TMemoFont &font = MemoFont();
    memo->setFont(font.Font);
    const int margins = 2 * (int(memo->document()->documentMargin()) + memo->frameWidth());
    memo->setMinimumWidth(font.ReadableWidth + margins + memo->verticalScrollBar()->sizeHint().width());
    return memo;
}

void ShowMemoLines(QPlainTextEdit *memo, const TMemoLines &lines)
{
    // An entry may hold line breaks of its own (CR LF, as the register's texts have them).
    QString text = lines.Lines().join(QLatin1Char('\n'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Inserted in one edit, not by setPlainText, which formats the whole text once more: a third of
    // what showing a long report costs.
    memo->clear();
    QTextCursor cursor(memo->document());
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    memo->setTextCursor(cursor);
}

QStringList MemoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void WriteReport(QPlainTextEdit *memo, TMemoLines lines, const std::function<void(TMemoLines &)> &body)
{
    memo->clear();
    const auto show = qScopeGuard([&] {
        if (!lines.IsEmpty())
            ShowMemoLines(memo, lines);
    });
    body(lines);
}

void RunReport(TBaseForm *page, QPlainTextEdit *memo, TMemoLines lines, const std::function<void(TMemoLines &)> &body)
{
    RunAction(page, [&] { WriteReport(memo, std::move(lines), body); });
}
