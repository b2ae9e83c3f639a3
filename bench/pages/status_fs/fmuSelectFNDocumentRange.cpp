/*
 * Asks for a range of document numbers in a fixed-size modal dialog. Two TRangeSpinBox boxes each
 * hold a rule that reads the other box's value, so the first cannot be stepped above the last, nor
 * the last below the first. QuerySelectFNDocumentRange shows the dialog and copies the numbers out
 * on OK.
 */
#include "fmuSelectFNDocumentRange.h"

#include "ModalDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

namespace {

// A spin box whose up-down steps a rule may refuse.
class TRangeSpinBox : public QSpinBox
{
public:
    TRangeSpinBox(const char *name, int min, int max, int value, QWidget *parent) : QSpinBox(parent)
    {
        setObjectName(QLatin1String(name));
        setRange(min, max);
        setValue(value);
    }

    // Must be set before the box is stepped or painted: an empty std::function throws
    // std::bad_function_call when called.
    std::function<bool(int)> Allowed;

protected:
    void stepBy(int steps) override
    {
        // For example, with both boxes at 5, stepping the first up tests 6 and is refused. A step
        // of several units tests only the target value.
        if (Allowed(value() + steps * singleStep()))
            QSpinBox::stepBy(steps);
    }

    StepEnabled stepEnabled() const override
    {
        // The arrows are greyed by the same rule, on top of the range limits the base class
        // applies.
        StepEnabled enabled = QSpinBox::stepEnabled();
        if (!Allowed(value() + singleStep()))
            enabled &= ~StepUpEnabled;
        if (!Allowed(value() - singleStep()))
            enabled &= ~StepDownEnabled;
        return enabled;
    }
};

} // namespace

TfmSelectFNDocumentRange::TfmSelectFNDocumentRange(int lastNumber, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelectFNDocumentRange"));
    setWindowTitle(QStringLiteral("Выберите диапазон документов"));
    auto *lblFNInfo = new QLabel(QStringLiteral("В ФН доступно %1 документов").arg(lastNumber), this);
    lblFNInfo->setObjectName(QStringLiteral("lblFNInfo"));
    auto *lblSelect = new QLabel(QStringLiteral("Выберите диапазон документов:"), this);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));

    // A spin box holds no range of 1 to 0: with no documents the first stays 1 and the last 0.
    auto *first = new TRangeSpinBox("edtFirstDocumentNumber", 1, qMax(1, lastNumber), 1, this);
    auto *last = new TRangeSpinBox("edtLastDocumentNumber", qMin(1, lastNumber), lastNumber, lastNumber, this);
    // Each rule reads the other box at the moment of the step. Both boxes belong to the dialog, so
    // the captured pointers live as long as the rules.
    first->Allowed = [last](int value) { return value <= last->value(); };
    last->Allowed = [first](int value) { return value >= first->value(); };
    edtFirstDocumentNumber = first;
    edtLastDocumentNumber = last;

    auto *btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto *btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *range = new QHBoxLayout;
    range->addWidget(first, 1);
    range->addWidget(new QLabel(QStringLiteral("-"), this));
    range->addWidget(last, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblFNInfo);
    layout->addWidget(lblSelect);
    layout->addLayout(range);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

int TfmSelectFNDocumentRange::FirstNumber() const
{
    return edtFirstDocumentNumber->value();
}

int TfmSelectFNDocumentRange::LastNumber() const
{
    return edtLastDocumentNumber->value();
}

bool QuerySelectFNDocumentRange(QWidget *parent, int &first, int &last)
{
    // `last` comes in as the number of documents the storage has and is overwritten only on OK.
    TfmSelectFNDocumentRange dialog(last, parent);
    // On cancel false is returned, and `first` and `last` keep what the caller passed.
    if (ExecModal(&dialog) != QDialog::Accepted)
        return false;
    first = dialog.FirstNumber();
    last = dialog.LastNumber();
    return true;
}
