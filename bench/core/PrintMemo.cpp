/*
 * A plain text edit capped at MaxLength characters. Typed keys are refused when Room is short,
 * pasted or dropped text is cut to fit, and a loaded file is checked by size before it is read and
 * by length after it is decoded. Lines splits the text with SplitTextLines, and that same split
 * feeds the line-count label, SaveToFile and PrintMemoLines. PrintMemoLines sends each line to the
 * driver and steps the page loop between lines.
 */
#include "PrintMemo.h"

#include "Exceptions.h"
#include "FileDialogs.h"
#include "FileUtils.h"
#include "PageLoop.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"
#include "untPages.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>

namespace {

// The most bytes a full memo takes in a file: four bytes a character in UTF-8, a CR before each line
// break, a byte-order mark.
qint64 MaxFileSize(int maxLength)
{
    // For MaxLength 4096 this gives 4096 × 5 + 3 = 20483 bytes; the 5 is four UTF-8 bytes for a
    // character plus one CR.
    return qint64(maxLength) * 5 + 3;
}

[[noreturn]] void RaiseTooLong(const QString &fileName, int maxLength)
{
    // The "%d" in the translated text is replaced by hand with the limit.
    throw Exception(GetRes("Ошибка чтения файла") + QStringLiteral(" \"") + fileName + QStringLiteral("\": ")
                    + GetRes("текст длиннее %d символов").replace(QLatin1String("%d"), QString::number(maxLength)));
}

QStringList TextFilters()
{
    return {GetRes("Текстовые файлы (*.txt)"), GetRes("Все файлы (*.*)")};
}

} // namespace

TPrintMemo::TPrintMemo(const QString &name, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
    // Without wrapping, each line on screen is one of the lines that Lines returns.
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QStringList TPrintMemo::Lines() const
{
    return SplitTextLines(toPlainText());
}

void TPrintMemo::ShowLineCount(QLabel *label)
{
    const auto show = [this, label] { label->setText(QString::number(Lines().size())); };
    connect(this, &QPlainTextEdit::textChanged, label, show);
    show();
}

qsizetype TPrintMemo::Room() const
{
    const QTextCursor cursor = textCursor();
    // characterCount includes the document's closing paragraph separator, hence the - 1. The
    // selection is added back because typing replaces it. Example: 4090 characters with 3 selected
    // gives 4096 - 4090 + 3 = 9.
    return MaxLength - (document()->characterCount() - 1) + (cursor.selectionEnd() - cursor.selectionStart());
}

void TPrintMemo::keyPressEvent(QKeyEvent *event)
{
    // A key that types adds one character (Enter a line break): none once the memo is full.
    const bool types = !event->text().isEmpty() && (event->text().at(0).isPrint() || event->key() == Qt::Key_Return
                                                    || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab);
    // Ctrl and Alt combinations go to the base class as shortcuts; a typing key whose text is
    // longer than the room is swallowed.
    if (types && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Room() < event->text().size()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TPrintMemo::canInsertFromMimeData(const QMimeData *source) const
{
    // Any source with text is accepted; insertFromMimeData then cuts it to the room.
    return source->hasText();
}

// Pasted or dropped text: as much as the memo still holds.
void TPrintMemo::insertFromMimeData(const QMimeData *source)
{
    QString text = source->text();
    // Line ends become a single "\n" first, so a CR LF counts as one character against the room.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const qsizetype room = Room();
    // A full memo takes nothing; when the room is at least the text's size, left returns the whole
    // text.
    if (room <= 0)
        return;
    textCursor().insertText(text.left(room));
}

void TPrintMemo::LoadFromFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        throw Exception(GetRes("Ошибка чтения файла") + QStringLiteral(" \"") + fileName + QStringLiteral("\": ")
                        + GetRes("это папка"));
    // Refused on byte size before any read, so an oversized file is never loaded; ReadFileData
    // below gets the same cap.
    if (info.size() > MaxFileSize(MaxLength))
        RaiseTooLong(fileName, MaxLength);
    const QStringList lines = SplitTextLines(DecodeUtf8OrAnsi(ReadFileData(fileName, MaxFileSize(MaxLength))));
    QString text = lines.join(QLatin1Char('\n'));
    // An empty last line keeps its break: at the very end, a break opens no line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        text += QLatin1Char('\n');
    // A second check, on characters after decoding: a file within the byte cap can still exceed
    // MaxLength, for example 4097 ASCII characters.
    if (text.size() > MaxLength)
        RaiseTooLong(fileName, MaxLength);
    // The text is replaced only after every check has passed, so a raise above leaves the memo as
    // it was.
    setPlainText(text);
}

void TPrintMemo::SaveToFile(const QString &fileName) const
{
    WriteTextLines(fileName, Lines(), false, true);
}

void TPrintMemo::Open(QWidget *page)
{
    const QString fileName = AskOpenFileName(page, {"dlgOpen", TextFilters()});
    // An empty name means the dialog was cancelled.
    if (!fileName.isEmpty())
        LoadFromFile(fileName);
}

void TPrintMemo::SaveAs(QWidget *page) const
{
    const QString fileName = AskSaveFileName(page, {"dlgSave", TextFilters()});
    if (!fileName.isEmpty())
        SaveToFile(fileName);
}

void PrintMemoLines(TPageLoop &loop, const QStringList &lines)
{
    TDriver &d = Driver();
    for (const QString &line : lines) {
        // Checked before each line, so a stop request leaves the remaining lines unprinted.
        if (loop.Stopped())
            return;
        d.StringForPrinting = line;
        // Check raises on a failing result, which ends the loop after that line.
        TPage::Check(d.PrintStringWithFont());
        // Step's result is ignored here; the Stopped test at the top of the next pass ends the
        // loop.
        loop.Step();
    }
}
