#pragma once

#include "ReportPage.h"

class QPushButton;

// "Операционные регистры" of the group "Параметры устройства": every operation register, the counters
// the register keeps in two 16-bit halves shown with their 32-bit total.
class TfmWorkTotalizer : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmWorkTotalizer(QWidget *parent = nullptr);

    void btnReadAllClick();

private:
    QPushButton *btnStop;
};
