#pragma once

#include "Exceptions.h"

#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// Every message box of both programs goes through this seam, so tests never block: a test installs
// a fake that records what would have been shown and answers questions.
class IMessageBoxes
{
public:
    virtual ~IMessageBoxes() = default;
    // The standard error box.
    virtual void ShowError(QWidget *parent, const QString &text) = 0;
    // An error box with a caption of its own.
    virtual void ShowCaptionedError(QWidget *parent, const QString &text, const QString &title) = 0;
    virtual void ShowInformation(QWidget *parent, const QString &text, const QString &title) = 0;
    // A warning with only OK.
    virtual void ShowWarning(QWidget *parent, const QString &text, const QString &title) = 0;
    // A plain message with only OK and no icon.
    virtual void ShowMessage(QWidget *parent, const QString &text, const QString &title) = 0;
    // A warning with OK and Cancel, Cancel the default; true for OK.
    virtual bool ConfirmWarning(QWidget *parent, const QString &text, const QString &title) = 0;
    // The same with OK the default: for a question whose usual answer is to go on.
    virtual bool ConfirmWarningDefaultOk(QWidget *parent, const QString &text, const QString &title) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget *parent, const QString &text, const QString &title) = 0;
    // A warning with Yes and No; true for Yes. `noByDefault` for a step that cannot be undone.
    virtual bool WarnYesNo(QWidget *parent, const QString &text, const QString &title, bool noByDefault) = 0;
};

// The title the programs' own boxes and dialogs carry; QCoreApplication::applicationName() while none
// is set (an empty one). Not Qt's application display name: on X11 Qt appends that to every window title.
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);

IMessageBoxes &MessageBoxes();
// Installs other boxes (not owned); nullptr restores the real ones.
void SetMessageBoxes(IMessageBoxes *boxes);

// An input the user is to mend: the message names the field by its caption, and RunHandler puts the
// focus on that field, scrolled into view: `control` when the raiser knows it (the message's caption
// need not be the label's), else the field labelled with the caption.
class EFieldError : public Exception
{
public:
    EFieldError(QString message, QString field, QWidget *control);

    QString Field;
    QPointer<QWidget> Control;
};

// The standard error box for an error caught in a handler: the silent abort shows nothing.
void ShowException(QWidget *parent, const std::exception &error);

// Runs a handler so that nothing escapes into the event loop: an error reaches the standard error
// box, the silent abort nothing. After an error that names a field, the field of that caption shown
// in `parent` has the focus.
void RunHandler(QWidget *parent, const std::function<void()> &body);
