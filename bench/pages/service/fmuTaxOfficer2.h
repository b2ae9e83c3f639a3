#pragma once

#include "untPages.h"

#include <functional>

class QDateEdit;
class QLineEdit;
class QSpinBox;

// "НИ 2" of the group "Сервис": the control tape's short reports by shift and by date range, and its
// activation parameters, under the tax inspector's password.
class TfmTaxOfficer2 : public TPage
{
    Q_OBJECT

public:
    explicit TfmTaxOfficer2(QWidget *parent = nullptr);

private:
    void btnGetShortReportInSessionRangeClick();
    void btnGetShortReportInDatesRangeClick();
    void btnReadEKLZActivizationParamsClick();
    // Every operation asks about the password, whatever the model.
    void Run(const std::function<void()> &work);
    // A short report's answer: the range read back and the four sums; ClearPage on a failure.
    void ShowShortReport(int resultCode);
    void ClearPage();

    QSpinBox *seFirstSessionNumber;
    QSpinBox *seLastSessionNumber;
    QDateEdit *dtpFirstSessionDate;
    QDateEdit *dtpLastSessionDate;
    QSpinBox *seRegistrationNumber;
    QLineEdit *edtSumm[4];
    QLineEdit *edtSessionNumber;
    QLineEdit *edtECRDate;
    QLineEdit *edtEKLZNumber;
};
