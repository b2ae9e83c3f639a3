#pragma once

#include <QByteArray>
#include <QStringList>

class QPlainTextEdit;

// One data event of the printout listener ("Tolvane"): the bytes a register sent as a copy of what it
// printed, as the page shows and counts them.

// The memo keeps this many lines, the oldest dropped: a register left sending for hours would
// otherwise grow it without end. The count goes on past it.
constexpr int PrintoutLineLimit = 20000;

// The bytes as text, a character a byte through the code page, after the code page 866 conversion when
// asked; split into lines at CR LF, CR or LF, a last line without a break counting too. No bytes, no line.
QStringList PrintoutLines(const QByteArray &data, bool cp866);

// Appends the lines at the memo's end, the first on a line of its own, whatever the last event left.
void AppendPrintoutLines(QPlainTextEdit *memo, const QStringList &lines);
