#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

class QPlainTextEdit;
class QWidget;
class TBaseForm;

// The result lines of a status or report page: name-value lines "%-*s: %s" with the names padded to
// the page's widths, flags as "[да]" or "[нет]". Built apart from the memo, so that what a page shows
// can be checked without a window and a report cut short by a failing call keeps what it wrote.
class TMemoLines
{
public:
    TMemoLines(int lineWidth, int boolWidth, int separatorWidth = 40)
        : FLineWidth(lineWidth), FBoolWidth(boolWidth), FSeparatorWidth(separatorWidth)
    {
    }

    // A line added directly, unchanged.
    void Add(const QString &text) { FLines << text; }
    // A blank, then the text.
    void AddMemoLine(const QString &text) { FLines << QLatin1Char(' ') + text; }
    // The name padded with blanks to at least `width` characters, ": " and the value.
    void AddLineWidth(const QString &name, const QString &value, int width);
    void AddLine(const QString &name, const QString &value) { AddLineWidth(name, value, FLineWidth); }
    void AddLine(const QString &name, qint64 value) { AddLine(name, QString::number(value)); }
    void AddBool(const QString &name, bool flag);
    // A blank, then the separator's width in hyphens (40 unless the page says).
    void AddSeparator();

    const QStringList &Lines() const { return FLines; }
    bool IsEmpty() const { return FLines.isEmpty(); }

private:
    int FLineWidth;
    int FBoolWidth;
    int FSeparatorWidth;
    QStringList FLines;
};

// The font of every result memo, fixed-pitch so that the padded columns line up.
struct TMemoFont
{
    QFont Font;
    int ReadableWidth;  // of a line a memo keeps readable beside the buttons
};
const TMemoFont &MemoFont();

// A page's read-only result memo: both scroll bars, no wrapping, a fixed-pitch font so that the
// padded columns line up, and never narrower than a line of 40 characters.
QPlainTextEdit *CreateResultMemo(QWidget *parent, const QString &name = QStringLiteral("Memo"));
// Replaces the memo's text by the lines, in one repaint, the caret at the start.
void ShowMemoLines(QPlainTextEdit *memo, const TMemoLines &lines);
// The memo's lines, one entry a line.
QStringList MemoLines(const QPlainTextEdit *memo);

// The memo cleared, the body writing its lines into `lines`, and what was written shown on every way
// out, so a report cut short keeps its beginning. For a handler already running (RunAction).
void WriteReport(QPlainTextEdit *memo, TMemoLines lines, const std::function<void(TMemoLines &)> &body);
// Runs a report handler of a page: buttons off, the memo cleared, the body writing its lines into
// `lines`; what was written is shown on every way out, so a report cut short keeps its beginning.
void RunReport(TBaseForm *page, QPlainTextEdit *memo, TMemoLines lines, const std::function<void(TMemoLines &)> &body);
