/*
 * Opens the shared file dialog on bitmaps only, at `current` or the program folder.
 */
#include "BitmapFileDialog.h"

#include "FileDialogs.h"

#include <QCoreApplication>

QString AskBitmapFile(QWidget *parent, const QString &current)
{
    return AskOpenFileName(parent, {"dlgOpen", {QStringLiteral("Bitmaps (*.bmp)")}, {}, current,
                                    QCoreApplication::applicationDirPath()});
}
