/*
 * Asks the user for a text file to save or open, with both dialogs built by TextFiles using the
 * same filters; only saving proposes a file name.
 */
#include "TextFileDialog.h"

#include "FileDialogs.h"

namespace {

TFileDialog TextFiles(const char *name, const QString &proposedName = {})
{
    return {name, {QStringLiteral("*.txt"), QStringLiteral("*.*")}, QStringLiteral("txt"), proposedName};
}

} // namespace

QString ChooseTextFileToSave(QWidget *parent, const QString &proposedName)
{
    return AskSaveFileName(parent, TextFiles("dlgSave", proposedName));
}

QString ChooseTextFileToOpen(QWidget *parent)
{
    return AskOpenFileName(parent, TextFiles("dlgOpen"));
}
