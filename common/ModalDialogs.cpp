/*
 * Runs each dialog through one stored runner, falling back to QDialog::exec while it is empty.
 */
#include "ModalDialogs.h"

#include <QDialog>

namespace {

TModalRunner &Runner()
{
    static TModalRunner runner;
    return runner;
}

} // namespace

int ExecModal(QDialog *dialog)
{
    return Runner() ? Runner()(dialog) : dialog->exec();
}

void SetModalRunner(TModalRunner runner)
{
    Runner() = std::move(runner);
}
