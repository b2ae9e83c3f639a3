#pragma once

#include "ReportPage.h"

// "Презентер" of the group "Прочее": the receipt presenter's output modes, its shutter and its two
// paper sensors.
class TfmPresenter : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmPresenter(QWidget *parent = nullptr);
};
