#include "MemoFile.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "ModalDialogs.h"
#include "ResultMemo.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QSaveFile>

void SaveMemoAs(QWidget *page, const QPlainTextEdit *memo, const TMemoFileFormat &format)
{
    // Made for each use: a dialog kept among the page's children would have its buttons switched
    // with the page's.
    QFileDialog dlgSave(page);
    dlgSave.setObjectName(QStringLiteral("dlgSave"));
    dlgSave.setAcceptMode(QFileDialog::AcceptSave);
    dlgSave.setDefaultSuffix(QStringLiteral("txt"));
    dlgSave.setNameFilters({QStringLiteral("*.txt"), QStringLiteral("*.*")});
    if (ExecModal(&dlgSave) != QDialog::Accepted || dlgSave.selectedFiles().isEmpty())
        return;
    const QString fileName = dlgSave.selectedFiles().constFirst();
    const QByteArray lineEnd = format.CRLF ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray data;
    for (const QString &line : MemoLines(memo))
        data += (format.Ansi ? StringToAnsi(line) : line.toUtf8()) + lineEnd;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw Exception(QStringLiteral("Ошибка записи файла: ") + fileName);
}
