#pragma once

#include "ReportPage.h"

class QLabel;
class QLineEdit;

// "Команда" of the group "Прочее": raw protocol commands typed as hex, the list of command codes the
// register does not take, and the driver's ping of a network address.
class TfmCommand : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmCommand(QWidget *parent = nullptr);

private:
    void btnSendClick();
    void btnSupportedCommandsClick();
    void btnPingClick();

    QLineEdit *edtTxData;
    QLabel *edtRxData;
    QLineEdit *edtURL;
    QLineEdit *edtPingResult;
    QLineEdit *edtPingTime;
};
