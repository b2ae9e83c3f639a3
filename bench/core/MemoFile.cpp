#include "MemoFile.h"

#include "FileUtils.h"
#include "ModalDialogs.h"
#include "ResultMemo.h"

#include <QFileDialog>
#include <QPlainTextEdit>

void SaveMemoAs(QWidget *page, const QPlainTextEdit *memo, const TMemoFileFormat &format, const TMemoSaveDialog &dialog)
{
    // Made for each use: a dialog kept among the page's children would have its buttons switched
    // with the page's.
    QFileDialog dlgSave(page);
    dlgSave.setObjectName(QStringLiteral("dlgSave"));
    dlgSave.setAcceptMode(QFileDialog::AcceptSave);
    dlgSave.setDefaultSuffix(dialog.Suffix);
    dlgSave.setNameFilters(dialog.Filters);
    if (!dialog.FileName.isEmpty())
        dlgSave.selectFile(dialog.FileName);
    if (ExecModal(&dlgSave) != QDialog::Accepted || dlgSave.selectedFiles().isEmpty())
        return;
    WriteTextLines(dlgSave.selectedFiles().constFirst(), MemoLines(memo), format.Ansi, format.CRLF);
}
