/*
 * Builds a tool-window dialog with a labelled line edit for each given field, each tied to one
 * slot of a 17-sum array, and a default OK button. OK parses every field into a copy of the array
 * and stores it only when all parse. A bad field is focused and selected, and its error is passed
 * on to RunAction. Cancel writes the stored sums back into the fields.
 */
#include "fmuPaymentSums.h"

#include "FocusInView.h"
#include "untUtil.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int SummMaxLength = 16;

// One name serves as the tooltip and as the name GetSumm puts in its errors, so the error box
// names the field the way its tooltip does.
QString FieldName(int summ)
{
    return QStringLiteral("Summ%1").arg(summ);
}

} // namespace

TfmPaymentSums::TfmPaymentSums(const QString &name, const QString &title, const QList<TPaymentSummField> &fields,
                               QWidget *parent)
    : QDialog(parent, Qt::Tool), TBaseForm(this)
{
    setObjectName(name);
    setWindowTitle(title);

    auto *form = new QFormLayout;
    for (const TPaymentSummField &field : fields) {
        // Summ must index FSumm (0 to 16), checked only in debug builds.
        Q_ASSERT(field.Summ >= 0 && field.Summ < int(FSumm.size()));
        auto *edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(QStringLiteral("edtSumm%1").arg(field.Edit));
        edit->setMaxLength(SummMaxLength);
        edit->setToolTip(FieldName(field.Summ));
        auto *label = new QLabel(QStringLiteral("Сумма %1:").arg(field.Summ), this);
        label->setObjectName(QStringLiteral("lblSumm%1").arg(field.Edit));
        label->setBuddy(edit);
        form->addRow(label, edit);
        FFields.append({edit, field.Summ});
    }

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
}

Currency TfmPaymentSums::Summ(int n) const
{
    // Summ(17) or Summ(-1) gives a default Currency.
    return n >= 0 && n < int(FSumm.size()) ? FSumm[n] : Currency{};
}

void TfmPaymentSums::UpdateObject()
{
    // The fields are parsed into a copy, so a throw leaves FSumm as it was. When two fields share
    // a Summ, the later one wins.
    std::array<Currency, 17> summ = FSumm;
    for (const TField &field : FFields) {
        try {
            summ[field.Summ] = GetSumm(field.Edit->text(), FieldName(field.Summ));
        } catch (...) {
            // The user goes straight to the field the error box names.
            FocusInView(field.Edit);
            field.Edit->selectAll();
            throw;
        }
    }
    FSumm = summ;
}

void TfmPaymentSums::reject()
{
    // The fields are reset before the dialog closes, so they match FSumm when it opens again.
    UpdatePage();
    QDialog::reject();
}

void TfmPaymentSums::btnOkClick()
{
    // A bad field: the error box, and the dialog stays open with every sum as it was.
    RunAction(this, [&] {
        UpdateObject();
        accept();
    });
}

void TfmPaymentSums::UpdatePage()
{
    for (const TField &field : FFields) {
        QString text;
        OleVariant(FSumm[field.Summ]).ToWideString(text);
        field.Edit->setText(text);
    }
}
