#pragma once

#include "ReportPage.h"

// "Отчеты" of the group "Отчеты": the shift reports, opening and closing the shift (with the register's
// key-update state where it has one) and the fiscal storage's report on the state of settlements.
class TfmReports : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmReports(QWidget *parent = nullptr);

private:
    void btnOpenSessionClick();
};
