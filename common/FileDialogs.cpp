#include "FileDialogs.h"

#include "ModalDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace {

QString Ask(QWidget *parent, const TFileDialog &params, QFileDialog::AcceptMode mode, int *filter)
{
    QFileDialog dialog(parent, params.Title, params.Folder);
    dialog.setObjectName(QLatin1String(params.Name));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!params.Filters.isEmpty())
        dialog.setNameFilters(params.Filters);
    // Only a name to save under gets the default extension: a file opened is there, under its own name.
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(params.DefaultExt);
    if (!params.FileName.isEmpty())
        dialog.selectFile(params.FileName);
    if (ExecModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (filter)
        *filter = std::max(0, int(params.Filters.indexOf(dialog.selectedNameFilter())));
    const QString chosen = dialog.selectedFiles().constFirst();
    // Applied here as well as asked of the dialog: not every platform's dialog adds it.
    return mode == QFileDialog::AcceptSave ? WithDefaultExt(chosen, params.DefaultExt) : chosen;
}

} // namespace

QString AskSaveFileName(QWidget *parent, const TFileDialog &dialog, int *filter)
{
    return Ask(parent, dialog, QFileDialog::AcceptSave, filter);
}

QString AskOpenFileName(QWidget *parent, const TFileDialog &dialog)
{
    return Ask(parent, dialog, QFileDialog::AcceptOpen, nullptr);
}

QString WithDefaultExt(const QString &fileName, const QString &ext)
{
    if (ext.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + ext;
}
