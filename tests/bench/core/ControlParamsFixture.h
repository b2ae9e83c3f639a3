/*
 * Builds a window of named controls of every kind the settings store keeps, and reads or writes
 * any one of them as a QVariant. MakeFixture gives each control a known starting value and adds
 * read-only controls and controls tagged TagNotStored. ValueOf and Put pick the control's kind by
 * trying casts in a fixed order, so the most specific class must come first. Values runs ValueOf
 * over every child of a form to give a name-to-value map that tests compare before and after the
 * store saves or loads. Control finds a named child or stops the process.
 */
#pragma once

#include "ControlTag.h"
#include "RadioGroup.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVariantMap>
#include <memory>

// A window whose controls the settings store keeps, for the store's tests and its fuzz target.

template <class T>
inline T *Add(QWidget *parent, const char *name)
{
    // The parent takes ownership, so every control is deleted with the form that MakeFixture hands
    // out.
    auto *control = new T(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// A window with one control of every stored kind, and controls the store must leave alone.
inline std::unique_ptr<QWidget> MakeFixture()
{
    // Only the form is owned by the unique_ptr; every other widget below is its descendant and is
    // freed with it.
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("fmFixture"));
    auto *panel = Add<QWidget>(form.get(), "pnlMain");

    auto *count = Add<QSpinBox>(panel, "spnCount");
    // The range is set before the value: a QSpinBox starts at 0..99, so a later range of
    // -1000..1000 also lets a stored negative value load without being clamped.
    count->setRange(-1000, 1000);
    count->setValue(7);
    auto *amount = Add<QDoubleSpinBox>(panel, "spnAmount");
    // QDoubleSpinBox also starts at 0..99.99 with two decimals, so 3.25 is kept exactly.
    amount->setRange(0, 1000);
    amount->setValue(3.25);
    Add<QLineEdit>(panel, "edtName")->setText(QStringLiteral("design"));
    Add<QPlainTextEdit>(panel, "memLines")->setPlainText(QStringLiteral("design"));
    Add<QTextEdit>(panel, "memNotes")->setPlainText(QStringLiteral("design"));
    auto *mode = Add<QComboBox>(panel, "cbMode");
    // The item texts equal their indexes, so index 2 also reads as "2".
    mode->addItems({"0", "1", "2", "3", "4"});
    mode->setCurrentIndex(2);
    // Its own line edit and a calendar's year spin box are parts of those controls, not controls of the window.
    auto *editable = Add<QComboBox>(panel, "cbPort");
    editable->setEditable(true);
    editable->addItems({"COM1", "COM2"});
    editable->setCurrentIndex(1);
    Add<QCalendarWidget>(panel, "calDay");
    Add<QCheckBox>(panel, "chkFlag");
    // The radio buttons' own box is left unnamed: it adds nothing to their names.
    auto *radios = new QWidget(panel);
    Add<QRadioButton>(radios, "rbFirst")->setChecked(true);
    Add<QRadioButton>(radios, "rbSecond");
    // Items must be set before the index, since SetItemIndex(0) picks from the list just given.
    auto *port = Add<TRadioGroup>(panel, "rgPort");
    port->SetItems({"COM1", "COM2", "COM3", "COM4"});
    port->SetItemIndex(0);
    // Date, date-time and time edits all start at 1 January 2020, 00:00.
    Add<QDateTimeEdit>(panel, "dtpStamp")->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    Add<QDateEdit>(panel, "dtpDate")->setDate(QDate(2020, 1, 1));
    Add<QTimeEdit>(panel, "dtpTime")->setTime(QTime(0, 0));
    auto *readOnlyEdit = Add<QLineEdit>(panel, "edtReadOnly");
    readOnlyEdit->setText(QStringLiteral("design"));
    readOnlyEdit->setReadOnly(true);
    auto *readOnlyMemo = Add<QPlainTextEdit>(panel, "memReadOnly");
    readOnlyMemo->setPlainText(QStringLiteral("design"));
    readOnlyMemo->setReadOnly(true);

    // edtHidden carries no tag of its own; it is excluded only through its tagged parent panel,
    // while chkHidden is tagged directly.
    auto *hidden = Add<QWidget>(form.get(), "pnlHidden");
    SetTag(hidden, TagNotStored);
    Add<QLineEdit>(hidden, "edtHidden")->setText(QStringLiteral("design"));
    SetTag(Add<QCheckBox>(form.get(), "chkHidden"), TagNotStored);
    return form;
}

// Returns an invalid QVariant for any widget of another kind, such as a plain panel, and Values
// relies on this to leave such widgets out.
inline QVariant ValueOf(QWidget *control)
{
    if (auto *c = qobject_cast<QSpinBox *>(control))
        return c->value();
    if (auto *c = qobject_cast<QDoubleSpinBox *>(control))
        return c->value();
    if (auto *c = qobject_cast<QLineEdit *>(control))
        return c->text();
    if (auto *c = qobject_cast<QPlainTextEdit *>(control))
        return c->toPlainText();
    if (auto *c = qobject_cast<QTextEdit *>(control))
        return c->toPlainText();
    if (auto *c = qobject_cast<QComboBox *>(control))
        return c->currentIndex();
    if (auto *c = qobject_cast<QAbstractButton *>(control))
        return c->isChecked();
    if (auto *c = qobject_cast<TRadioGroup *>(control))
        return c->ItemIndex();
    // QTimeEdit and QDateEdit derive from QDateTimeEdit, so they are tried first; otherwise a time
    // edit would report a full date-time.
    if (auto *c = qobject_cast<QTimeEdit *>(control))
        return c->time();
    if (auto *c = qobject_cast<QDateEdit *>(control))
        return c->date();
    if (auto *c = qobject_cast<QDateTimeEdit *>(control))
        return c->dateTime();
    return {};
}

// Put mirrors ValueOf's order, so writing a value read from the same control gives it back. A
// widget of any other kind is left unchanged.
inline void Put(QWidget *control, const QVariant &value)
{
    if (auto *c = qobject_cast<QSpinBox *>(control))
        c->setValue(value.toInt());
    else if (auto *c = qobject_cast<QDoubleSpinBox *>(control))
        c->setValue(value.toDouble());
    else if (auto *c = qobject_cast<QLineEdit *>(control))
        c->setText(value.toString());
    else if (auto *c = qobject_cast<QPlainTextEdit *>(control))
        c->setPlainText(value.toString());
    else if (auto *c = qobject_cast<QTextEdit *>(control))
        c->setPlainText(value.toString());
    else if (auto *c = qobject_cast<QComboBox *>(control))
        c->setCurrentIndex(value.toInt());
    else if (auto *c = qobject_cast<QAbstractButton *>(control))
        c->setChecked(value.toBool());
    else if (auto *c = qobject_cast<TRadioGroup *>(control))
        c->SetItemIndex(value.toInt());
    else if (auto *c = qobject_cast<QTimeEdit *>(control))
        c->setTime(value.toTime());
    else if (auto *c = qobject_cast<QDateEdit *>(control))
        c->setDate(value.toDate());
    else if (auto *c = qobject_cast<QDateTimeEdit *>(control))
        c->setDateTime(value.toDateTime());
}

// A misspelt name stops the whole run with a message instead of returning null to the test.
inline QWidget *Control(QWidget *form, const QString &name)
{
    auto *control = form->findChild<QWidget *>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

// What every named control of a form shows, by name.
inline QVariantMap Values(QWidget *form)
{
    QVariantMap values;
    // findChildren searches at any depth, so controls inside the unnamed radio box are found too.
    for (QWidget *control : form->findChildren<QWidget *>()) {
        const QVariant value = ValueOf(control);
        // Children whose names start with "qt_" are Qt's own inner parts of a compound control and
        // are left out of the map.
        if (value.isValid() && !control->objectName().startsWith(u"qt_"))
            values.insert(control->objectName(), value);
    }
    return values;
}
