#pragma once

#include "ReportPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
struct TFNFiscalization;

// "Фискализация ФН" of the group "ФН сервис": registers and re-registers the register with its fiscal
// storage by hand, and reads the registrations back.
class TfmFNFiscalization : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmFNFiscalization(QWidget *parent = nullptr);

    void btnFNBeginFiscalizationClick();
    void btnFNFiscalizationClick();
    void btnFNBuildReregistrationReportClick();
    void btnFNGetFiscalizationResultClick();
    void btnFNGetFiscalizationResultByNumberClick();
    void btnReadRegistrationDocClick();
    void btnReadRegistrationTagClick();
    void btn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // False when the user declines work modes the register or its storage may not support.
    bool CheckAndQueryforOSU();
    void BuildReport(bool registration);
    void ShowResult(bool byNumber);
    void ApplyResult(const TFNFiscalization &result, const QString &inn, int workModeEx);

    void TaxSystemClick();
    void WorkModeClick();
    void UpdateForm();
    void cbTimeZoneChange();

    QLineEdit *edtINN;
    QComboBox *cbINNType;
    QLineEdit *edtKKTRegistrationNumber;
    QLineEdit *edtTaxType;
    QLineEdit *edtWorkMode;
    QLineEdit *edtWorkModeEx;
    QLineEdit *edtAutomatNumber;
    QComboBox *cbReportTypeInt;
    QComboBox *cbReasonCode;
    QLineEdit *edtReasonCodeEx;
    QComboBox *cbTimeZone;
    QLineEdit *edtRegistrationNumber;
    QLineEdit *edtTagNumber;
    // By bit; bit 3 of the tax systems has no box.
    std::array<QCheckBox *, 6> chbTax{};
    std::array<QCheckBox *, 8> chbWorkMode{};
    std::array<QCheckBox *, 8> chkWorkModeEx{};
};
