#pragma once

#include "ReportPage.h"

// "Принтер IBM" of the group "Прочее": the long and short status of a register working as a printer
// of the IBM protocol, each status byte and known bit decoded.
class TfmIBMPrinter : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmIBMPrinter(QWidget *parent = nullptr);
};
