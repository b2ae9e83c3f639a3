#pragma once

#include "ReportPage.h"

// "Запросы" of the group "Состояние": the register's long and short status, its metrics, model
// parameters and error texts, the driver's version, the reset, the table dialog and the serial number.
class TfmDeviceStatus : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmDeviceStatus(QWidget *parent = nullptr);

    void btnEcrStatusClick();
    void btnShortEcrStatusClick();
    void btnDeviceMetricsClick();
    void btnGetModelParamsClick();
    void btnErrorListClick();
    void btnDriverVersionClick();
    void btnTablesClick();
    void btnSerialClick();
};
