#pragma once

#include "ReportPage.h"

class QLineEdit;

// "ОФД" of the group "ФН сервис": the fiscal storage's exchange with the fiscal data operator and
// the marking server, the operator's tickets, and the register's own exchange settings.
class TfmFNOFD : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmFNOFD(QWidget *parent = nullptr);

    void btnFNGetInfoExchangeStatusExClick();
    void btnFNGetOFDTicketByDocNumberClick();
    void btnFNPrintOperatorConfirmClick();
    void btnPrintClick();

private:
    QLineEdit *edtDocumentNumber;
};
