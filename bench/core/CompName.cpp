/*
 * Runs either an installed dialog or a modal text-input dialog on a copy of the name. It then
 * trims the answer and writes it back only when the answer was accepted and is not blank.
 */
#include "CompName.h"

#include "MessageBoxes.h"
#include "ModalDialogs.h"

#include <QInputDialog>

namespace {

bool RealBrowseComputerDialog(QWidget *parent, QString &name, const QString &title)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgBrowseComputer"));
    dialog.setWindowTitle(ApplicationTitle());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(title);
    dialog.setTextValue(name);
    if (ExecModal(&dialog) != QDialog::Accepted)
        return false;
    name = dialog.textValue();
    return true;
}

TBrowseComputerDialog &InstalledDialog()
{
    // A function-local static that stays empty until SetBrowseComputerDialog installs a dialog.
    static TBrowseComputerDialog dialog;
    return dialog;
}

} // namespace

bool BrowseComputer(QWidget *parent, QString &name, const QString &title)
{
    // Works on a copy, so Cancel or a blank answer leaves the caller's name untouched.
    QString answer = name;
    const TBrowseComputerDialog &dialog = InstalledDialog();
    if (!(dialog ? dialog(parent, answer, title) : RealBrowseComputerDialog(parent, answer, title)))
        return false;
    answer = answer.trimmed();
    if (answer.isEmpty())
        return false;
    name = answer;
    return true;
}

void SetBrowseComputerDialog(TBrowseComputerDialog dialog)
{
    InstalledDialog() = std::move(dialog);
}
