#pragma once

#include "untPages.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// "НИ" of the group "Сервис": the tax inspector's fiscalization of a register with a fiscal memory,
// the parameters of a fiscalization, and the fiscal memory's reports by date and by shift.
class TfmTaxOfficer : public TPage
{
    Q_OBJECT

public:
    explicit TfmTaxOfficer(QWidget *parent = nullptr);

private:
    void btnFiscalizationClick();
    void btnGetFiscalizationParametersClick();
    void btnGetRangeDatesAndSessionsClick();
    void btnFiscalReportforDatesRangeClick();
    void btnFiscalReportforSessionRangeClick();
    void btnInterruptFullReportClick();
    void btnOperationalTaxReportClick();
    void Run(const std::function<void()> &work);
    // The fiscal memory's range as the driver answered it, into the range fields.
    void ShowRange();
    void ClearFiscalization();

    QLineEdit *edtNewPasswordTI;
    QLineEdit *edtRNM;
    QLineEdit *edtINN;
    QSpinBox *seRegistrationNumber;
    QLineEdit *edtFreeRegistration;
    QLineEdit *edtSessionNumber;
    QLineEdit *edtDate;
    QSpinBox *seFirstSessionNumber;
    QSpinBox *seLastSessionNumber;
    QDateEdit *dtpFirstSessionDate;
    QDateEdit *dtpLastSessionDate;
    QComboBox *cbReportType;
};
