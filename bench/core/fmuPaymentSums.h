#pragma once

#include "BaseForm.h"
#include "OleTypes.h"

#include <QDialog>
#include <QList>
#include <array>

class QLineEdit;
class QPushButton;

// One field of a payment sums dialog: the number in its edit's name (edtSumm<Edit>) and the sum it gives
// (labelled "Сумма <Summ>:", named "Summ<Summ>" in its tooltip and errors).
struct TPaymentSummField
{
    int Edit;
    int Summ;
};

// What both payment sums dialogs share: a column of sum fields and OK. The sums the pages read change only
// when OK takes every field; leaving otherwise puts the sums back into the fields, so fields and sums
// always agree once the dialog is closed.
class TfmPaymentSums : public QDialog, public TBaseForm
{
    Q_OBJECT

public:
    // The sum of this number; 0 for a number without a field.
    Currency Summ(int n) const;
    // Takes every field, or none of them: raises Exception naming the first bad field, sums unchanged.
    void UpdateObject();
    // Cancel: the fields show the sums again.
    void reject() override;

protected:
    TfmPaymentSums(const QString &name, const QString &title, const QList<TPaymentSummField> &fields,
                   QWidget *parent);

private:
    struct TField
    {
        QLineEdit *Edit;
        int Summ;
    };

    void btnOkClick();
    void UpdatePage();

    QList<TField> FFields;
    std::array<Currency, 17> FSumm{};
    QPushButton *btnOk;
};
