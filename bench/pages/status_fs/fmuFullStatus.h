#pragma once

#include "ReportPage.h"

class QPushButton;

// "Полное состояние" of the group "Состояние": one long report of the register (FullStatusReport.h),
// which "Прервать" stops and "Сохранить" writes to a text file.
class TfmFullStatus : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmFullStatus(QWidget *parent = nullptr);

    void btnFullEcrStatusClick();

private:
    QPushButton *btnInterrupt;
};
