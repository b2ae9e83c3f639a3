#pragma once

#include <functional>

class QDialog;

// Every modal dialog of both programs runs through this seam, so tests never block: a test
// installs a runner that inspects the dialog and returns its result.
using TModalRunner = std::function<int(QDialog *dialog)>;

// Runs the dialog modally (QDialog::exec unless a test installed a runner) and returns its result.
int ExecModal(QDialog *dialog);
// Installs a runner; an empty one restores QDialog::exec.
void SetModalRunner(TModalRunner runner);
