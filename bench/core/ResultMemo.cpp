#include "ResultMemo.h"

#include "BaseForm.h"

#include <QScopeGuard>

#include "untTypes.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>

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
    AddMemoLine(QString(40, QLatin1Char('-')));
}

QPlainTextEdit *CreateResultMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    // Courier New is rarely installed here; any fixed-pitch face keeps the columns.
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFixedPitch(true);
    memo->setFont(font);
    return memo;
}

void ShowMemoLines(QPlainTextEdit *memo, const TMemoLines &lines)
{
    // An entry may hold line breaks of its own (CR LF, as the register's texts have them).
    QString text = lines.Lines().join(QLatin1Char('\n'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    memo->setPlainText(text);
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    memo->setTextCursor(cursor);
}

QStringList MemoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void RunReport(TBaseForm *page, QPlainTextEdit *memo, TMemoLines lines, const std::function<void(TMemoLines &)> &body)
{
    RunAction(page, [&] {
        memo->clear();
        const auto show = qScopeGuard([&] {
            if (!lines.IsEmpty())
                ShowMemoLines(memo, lines);
        });
        body(lines);
    });
}
