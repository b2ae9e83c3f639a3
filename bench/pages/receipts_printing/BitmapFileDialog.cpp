#include "BitmapFileDialog.h"

#include "ModalDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>

QString AskBitmapFile(QWidget *parent, const QString &current)
{
    QFileDialog dialog(parent, QString(), QCoreApplication::applicationDirPath());
    dialog.setObjectName(QStringLiteral("dlgOpen"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
    if (!current.isEmpty())
        dialog.selectFile(current);
    if (ExecModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
