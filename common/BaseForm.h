#pragma once

#include "MessageBoxes.h"

#include <QPointer>
#include <functional>

class QPushButton;
class QWidget;

// What every form of the bench, and the dialogs both programs share, have in common: switching the
// buttons off while an operation runs and back on afterwards. A mix-in beside the Qt widget class the
// form is (a page, a dialog, the main window).
class TBaseForm
{
public:
    explicit TBaseForm(QWidget *form) : FForm(form) {}
    virtual ~TBaseForm() = default;

    // false: disables the enabled push buttons and flags them (Tag 1), remembering a focused one;
    // true: re-enables exactly the flagged ones and gives the remembered one its focus back.
    virtual void EnableButtons(bool value);

    QWidget *Form() const { return FForm; }

private:
    QWidget *FForm;
    QPointer<QWidget> FActiveControl;
};

// Every push button of the form, the children of a control before the control itself.
void ForEachButton(QWidget *root, const std::function<void(QPushButton *)> &action);

// Runs one handler the way every page operation runs: the form's buttons off, the body, the buttons
// back on in every case. The silent abort (a non-zero driver result) ends it quietly; any other error
// reaches the standard error box once the buttons are back on. Nothing escapes into the event loop.
void RunAction(TBaseForm *form, const std::function<void()> &body);
