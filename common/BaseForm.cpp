/*
 * EnableButtons walks every push button with ForEachButton. On the way off it disables only the
 * enabled ones and tags them, so the way back on restores just those and leaves buttons that were
 * already disabled alone. RunAction puts the body between these two calls and passes a stored
 * exception to RunHandler only after the buttons are back on.
 */
#include "BaseForm.h"

#include "ControlTag.h"
#include "FocusInView.h"
#include "MessageBoxes.h"

#include <QPushButton>

namespace {

constexpr int TagSwitchedOff = 1;

} // namespace

void ForEachButton(QWidget *root, const std::function<void(QPushButton *)> &action)
{
    for (QObject *child : root->children())
        if (auto *widget = qobject_cast<QWidget *>(child)) {
            ForEachButton(widget, action);
            if (auto *button = qobject_cast<QPushButton *>(widget))
                action(button);
        }
}

void TBaseForm::EnableButtons(bool value)
{
    ForEachButton(FForm, [&](QPushButton *button) {
        if (!value) {
            if (button->hasFocus())
                FActiveControl = button;
            if (button->isEnabled()) {
                button->setEnabled(false);
                SetTag(button, TagSwitchedOff);
            }
        } else if (Tag(button) == TagSwitchedOff) {
            button->setEnabled(true);
            SetTag(button, 0);
            if (button == FActiveControl && button->isVisible())
                FocusInView(button);
        }
    });
}

void RunAction(TBaseForm *form, const std::function<void()> &body)
{
    QWidget *parent = form->Form();
    std::exception_ptr failure;
    try {
        form->EnableButtons(false);
        body();
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure while switching the buttons back on is reported only when the body itself did not
    // fail; the first error wins.
    try {
        form->EnableButtons(true);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        RunHandler(parent, [&] { std::rethrow_exception(failure); });
}
