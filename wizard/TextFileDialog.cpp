#include "TextFileDialog.h"

#include "ModalDialogs.h"

#include <QFileDialog>

namespace {

QString Choose(QWidget *parent, const char *name, QFileDialog::AcceptMode mode, const QString &proposedName)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QLatin1String(name));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters({QStringLiteral("*.txt"), QStringLiteral("*.*")});
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (ExecModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString ChooseTextFileToSave(QWidget *parent, const QString &proposedName)
{
    return Choose(parent, "dlgSave", QFileDialog::AcceptSave, proposedName);
}

QString ChooseTextFileToOpen(QWidget *parent)
{
    return Choose(parent, "dlgOpen", QFileDialog::AcceptOpen, QString());
}
