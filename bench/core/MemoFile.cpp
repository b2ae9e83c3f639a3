/*
 * Asks for a target name and, unless the dialog returns none, writes the memo's lines in the
 * chosen encoding and line ends.
 */
#include "MemoFile.h"

#include "FileDialogs.h"
#include "FileUtils.h"
#include "ResultMemo.h"

#include <QPlainTextEdit>

void SaveMemoAs(QWidget *page, const QPlainTextEdit *memo, const TMemoFileFormat &format, const TMemoSaveDialog &dialog)
{
    const QString fileName = AskSaveFileName(page, {"dlgSave", dialog.Filters, dialog.Suffix, dialog.FileName});
    if (!fileName.isEmpty())
        WriteTextLines(fileName, MemoLines(memo), format.Ansi, format.CRLF);
}
