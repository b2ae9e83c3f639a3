/*
 * Turns the bytes received from a register into text lines and appends them to the memo.
 */
#include "PrintoutEvent.h"

#include "CodePage.h"

#include <QPlainTextEdit>

QStringList PrintoutLines(const QByteArray &data, bool cp866)
{
    // The code page conversion works on bytes, so it has to happen before the text is decoded.
    const QString text = AnsiToString(cp866 ? Str866To1251(data) : data);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // Swallowing the LF keeps CR LF as one break: "a\r\nb\rc\n" gives "a", "b", "c", while
        // "a\n\n" gives "a" and an empty line.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

void AppendPrintoutLines(QPlainTextEdit *memo, const QStringList &lines)
{
    // One paragraph per line: the memo's own block limit then drops whole lines.
    if (!lines.isEmpty())
        memo->appendPlainText(lines.join(u'\n'));
}
