#pragma once

#include "OleTypes.h"
#include "ReportPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Операции ФН" of the group "ФН чеки (ФФД 1.05-1.2)": items of formats 1.05 to 1.2, the extended
// close with every payment type and tax sum, receipts opened, cash in and out, the non-clearable sums.
class TfmFNOperation : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmFNOperation(QWidget *parent = nullptr);

    // The receipt type as OpenCheck numbers it: "Приход" 0, "Возврат прихода" 2, "Расход" 1,
    // "Возврат расхода" 3 (the item operation numbers them 1 to 4).
    int GetCheckType() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetItemProperties();
    void UpdateForm();
    void UpdateGoodsStatus();
    void UpdateExPayments();
    void btnFNOperationClick();
    void btnFNOperationAgentClick();
    void btnFNCloseCheckExClick();
    void btnOpenCheckClick();
    void btnFNOpenCorrectionReceiptClick();
    void btnCancelCheckClick();
    void btnFNGetClearableSummClick();
    void btnSubtotalClick();
    void btnCashIncomeClick();
    void btnCashOutcomeClick();
    void CashInOut(int (TTarvin::*method)());
    void btnSummExClick();

    std::array<Currency, 14> FSumm{};  // the dialog's sums 3 to 13, by their numbers

    QLineEdit *edtName;
    QLineEdit *edtPrice;
    QLineEdit *edtQuantity;
    QCheckBox *chkDivisionalQuantity;
    QLineEdit *edtNumerator;
    QLineEdit *edtDenominator;
    QCheckBox *chkSumm1EnabledPosition;
    QLineEdit *edtSumm1Position;
    QCheckBox *chbTaxValue;
    QLineEdit *edtTaxValue;
    QComboBox *cbCheckType;
    QComboBox *cbTax1;
    QComboBox *cbPaymentTypeSign;
    QComboBox *cbPaymentItemSign;
    QComboBox *cbMeasureUnit;
    QComboBox *cbProductAssignedStatus;
    QComboBox *cbTaxSystem;
    QComboBox *cbDepartment;

    QLineEdit *edtStringForPrint;
    QLineEdit *edtSumm1;
    QLineEdit *edtSumm2;
    QLineEdit *edtSumm14;
    QLineEdit *edtSumm15;
    QLineEdit *edtSumm16;
    std::array<QLineEdit *, 10> edtTaxValues{};  // edtTaxValue1 .. edtTaxValue10
    QCheckBox *chkAddTaxes;
    QLineEdit *edtRoundingSumm;
};
