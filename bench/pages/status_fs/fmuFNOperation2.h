#pragma once

#include "ReportPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// "Чек коррекции (ФФД 1.05)" of the group "ФН чеки (ФФД 1.05-1.2)": a correction receipt of format
// 1.05, begun with the tags of its basis document and built with all its sums, or by the older build
// of one sum.
class TfmFNOperation2 : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmFNOperation2(QWidget *parent = nullptr);

private:
    void BeginCorrection();
    void SendTags();
    void BuildCorrection2(TMemoLines &lines);
    void AddResult(TMemoLines &lines);
    void btnFNBeginCorrectionReceiptClick();
    void btnCorrectionReceiptWithTagsClick();
    void btnFNBuildCorrectionReceipt2Click();
    void btnFNBuildCorrectionReceiptClick();

    QComboBox *cbCorrectionType;
    QComboBox *cbCalculationSign;
    QComboBox *cbTaxSystem;
    std::array<QLineEdit *, 16> edtSumms{};  // edtSumm1 .. edtSumm12, then edtSumm17 .. edtSumm20
    QCheckBox *chkAddTaxes;
    QLineEdit *edtDocNumber;
    QDateEdit *dtpDate;
};
