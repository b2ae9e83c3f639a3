#pragma once

#include "ReportPage.h"

// "Поиск устройства" of the group "Прочее": the driver searches its ports for a register with its own
// settings, and the page tells where it found one.
class TfmFindDevice : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmFindDevice(QWidget *parent = nullptr);

private:
    void btnReadClick();
};
