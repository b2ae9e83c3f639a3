#pragma once

#include "OleTypes.h"
#include "PageLayout.h"
#include "untPages.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TTarvin;

// "Регистрация (устаревш.)" of the group "Чеки (ФФД 1.0)": the legacy receipt commands, item
// operations, discounts and charges, cash in and out, five ways to close a receipt, excisable
// operations. The page reports no driver error itself: the info panel shows the result, and the
// result fields are filled only on success.
class TfmReceipt : public TPage
{
    Q_OBJECT

public:
    explicit TfmReceipt(QWidget *parent = nullptr);

    // Names four buttons by model parameter 31, read only from a driver object that exists already.
    void UpdatePage() override;

private:
    void SetParams();
    void SetCloseFields();
    void SetPayments();
    void SetTaxes();
    void CheckExtendedFields();
    void UpdateExPayments();
    void ItemCommand(int (TTarvin::*method)());
    void CashInOut(int (TTarvin::*method)());
    void CancelCommand(int (TTarvin::*method)());
    void ShowChange(int resultCode);
    void UpdateNumber();

    void btnCheckSubTotalClick();
    void btnOpenCheckClick();
    void btnCloseCheckClick();
    void btnCloseCheckKPKClick();
    void btnCloseCheckExClick();
    void btnCloseCheckBelClick();
    void btnExciseOperationClick();
    void btnSummExClick();

    TPageLayout FLayout;
    std::array<Currency, 17> FSumm{};  // the dialog's sums 5 to 16, by their numbers

    std::array<QLineEdit *, 4> edtSumms{};  // edtSumm1 .. edtSumm4
    std::array<QComboBox *, 4> cbTaxes{};   // cbTax1 .. cbTax4
    QLineEdit *edtDiscountOnCheck;
    QLineEdit *edtStringForPrint;
    QLineEdit *edtDiscountValue;
    QLineEdit *edtChargeValue;
    QComboBox *cbNumber;
    QSpinBox *seNumber;
    QLineEdit *edtCheckSubTotal;
    QLineEdit *edtChange;
    QLineEdit *edtKPKStr;

    QLineEdit *edtName;
    QLineEdit *edtPrice;
    QLineEdit *edtQuantity;
    QSpinBox *seDepartment;
    QCheckBox *cbUseWareCode;
    QSpinBox *edtWareCode;
    QComboBox *cbCheckType;
    QComboBox *cbOperationType;
    QSpinBox *seExciseCode;
    QLineEdit *edtBarcode;

    QPushButton *btnStorno;
    QPushButton *btnStornoCharge;
    QPushButton *btnStornoDiscount;
    QPushButton *btnCancelCheck;
};
