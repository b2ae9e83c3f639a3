/*
 * Routes every box through one replaceable IMessageBoxes: MessageBoxes() returns whatever
 * SetMessageBoxes installed, else the QMessageBox-backed RealBoxes. RunHandler runs a body and
 * turns any exception that escapes it into one error box through ShowException, which stays silent
 * for EAbort. For an EFieldError it then moves the focus to the field: the raiser's own control
 * while it still exists, else the field of a visible label under the parent whose text matches the
 * caption, found through the label's buddy or its form row.
 */
#include "MessageBoxes.h"

#include "Exceptions.h"
#include "FocusInView.h"
#include "gnugettext.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <atomic>

namespace {

// Each method maps one interface call onto the matching QMessageBox call; a question returns true
// only for its affirmative button.
class TRealMessageBoxes : public IMessageBoxes
{
public:
    void ShowError(QWidget *parent, const QString &text) override
    {
        // The error box alone takes no title argument, so it always carries ApplicationTitle().
        QMessageBox::critical(parent, ApplicationTitle(), text);
    }
    void ShowCaptionedError(QWidget *parent, const QString &text, const QString &title) override
    {
        QMessageBox::critical(parent, title, text);
    }
    void ShowInformation(QWidget *parent, const QString &text, const QString &title) override
    {
        QMessageBox::information(parent, title, text);
    }
    void ShowWarning(QWidget *parent, const QString &text, const QString &title) override
    {
        QMessageBox::warning(parent, title, text);
    }
    void ShowMessage(QWidget *parent, const QString &text, const QString &title) override
    {
        // Built by hand because ShowMessage asks for NoIcon, which none of the critical,
        // information, warning or question helpers gives.
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
        box.exec();
    }
    bool ConfirmWarning(QWidget *parent, const QString &text, const QString &title) override
    {
        // Cancel is the default button, so a plain Enter declines; only OK returns true.
        return QMessageBox::warning(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
               == QMessageBox::Ok;
    }
    bool ConfirmWarningDefaultOk(QWidget *parent, const QString &text, const QString &title) override
    {
        return QMessageBox::warning(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
               == QMessageBox::Ok;
    }
    bool AskYesNo(QWidget *parent, const QString &text, const QString &title) override
    {
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    bool WarnYesNo(QWidget *parent, const QString &text, const QString &title, bool noByDefault) override
    {
        // noByDefault only picks the button Enter presses; either way only Yes returns true.
        return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                    noByDefault ? QMessageBox::No : QMessageBox::Yes)
               == QMessageBox::Yes;
    }
};

// The fallback whenever nothing is installed; it lives as long as the program.
TRealMessageBoxes RealBoxes;
// Atomic so an install and a read on different threads each see a whole pointer; the pointee is
// not owned here.
std::atomic<IMessageBoxes *> Installed{nullptr};
// Set and read on the main thread.
QString Title;

// The control a label names: its buddy, else the field beside it in a form (the first control of a
// row that holds more than one).
QWidget *FieldOfLabel(QLabel *label)
{
    // A buddy set on the label wins over any form layout lookup.
    if (label->buddy())
        return label->buddy();
    // Searches every form layout under the label's parent; getWidgetPosition leaves row at -1 in a
    // layout that does not hold the label.
    for (const QFormLayout *form : label->parentWidget()->findChildren<QFormLayout *>()) {
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        form->getWidgetPosition(label, &row, &role);
        // Only a label in the label column names a field; a label in the field column or spanning
        // the row is passed over.
        if (row < 0 || role != QFormLayout::LabelRole)
            continue;
        QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        // A label with nothing beside it names no field, and the search ends here rather than
        // trying other forms.
        if (!field)
            return nullptr;
        // A nested layout in the field column yields its first widget, so a row of a combo and a
        // button gives the combo.
        if (QLayout *box = field->layout())
            for (int i = 0; i < box->count(); ++i)
                if (QWidget *control = box->itemAt(i)->widget())
                    return control;
        return field->widget();
    }
    return nullptr;
}

// The field shown under `parent` whose label reads `caption`, with or without its colon.
QWidget *ShownField(QWidget *parent, const QString &caption)
{
    for (QLabel *label : parent->findChildren<QLabel *>()) {
        // Example: "Password :" is trimmed, loses its colon and is trimmed again to "Password", so
        // the caption matches with or without the colon.
        QString text = label->text().trimmed();
        if (text.endsWith(u':'))
            text = text.chopped(1).trimmed();
        // Hidden labels are skipped, so the same caption on a page not shown does not take the
        // focus.
        if (text != caption || !label->isVisible())
            continue;
        // A matching label with no field found does not end the search; the next label of that
        // caption is tried.
        if (QWidget *field = FieldOfLabel(label))
            return field;
    }
    return nullptr;
}

} // namespace

EFieldError::EFieldError(QString message, QString field, QWidget *control)
    : Exception(std::move(message)), Field(std::move(field)), Control(control)
{
}

QString ApplicationTitle()
{
    // An empty title, whether set so or never set, falls back to the application name.
    return Title.isEmpty() ? QCoreApplication::applicationName() : Title;
}

void SetApplicationTitle(const QString &title)
{
    Title = title;
}

IMessageBoxes &MessageBoxes()
{
    IMessageBoxes *boxes = Installed.load();
    return boxes ? *boxes : RealBoxes;
}

void SetMessageBoxes(IMessageBoxes *boxes)
{
    Installed.store(boxes);
}

void ShowException(QWidget *parent, const std::exception &error)
{
    // Tested before the Exception branch, so an abort shows nothing even if it derives from
    // Exception.
    if (dynamic_cast<const EAbort *>(&error))
        return;
    // Exception carries its own message; any other std::exception gives only what(), read as local
    // 8-bit text.
    if (const auto *known = dynamic_cast<const Exception *>(&error))
        MessageBoxes().ShowError(parent, known->Message);
    else
        MessageBoxes().ShowError(parent, QString::fromLocal8Bit(error.what()));
}

void RunHandler(QWidget *parent, const std::function<void()> &body)
{
    // The handlers go most derived first: EFieldError before std::exception, and the catch-all
    // last for throws of any other type.
    try {
        body();
    } catch (const EFieldError &e) {
        ShowException(parent, e);
        // The raiser's control is used while its QPointer is still alive; once destroyed it reads
        // null and the caption search under parent takes over; with no parent there is no focus to
        // move.
        QWidget *field = e.Control ? e.Control.data() : parent ? ShownField(parent, e.Field) : nullptr;
        // Focus only goes to a field the user can act on; a hidden or disabled one is left alone
        // after the box.
        if (field && field->isVisible() && field->isEnabled())
            FocusInView(field);
    } catch (const std::exception &e) {
        ShowException(parent, e);
    } catch (...) {
        // A throw of a type not derived from std::exception still shows a box, with a generic
        // translated message.
        ShowException(parent, Exception(GetRes("Неизвестная ошибка")));
    }
}
