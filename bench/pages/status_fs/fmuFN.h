#pragma once

#include "ReportPage.h"

class QLineEdit;

// "Состояние ФН" of the group "ФН сервис": the fiscal storage's status, documents and service commands.
class TfmFN : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmFN(QWidget *parent = nullptr);

    void btnFNResetStateClick();
    void btnFNFindDocumentClick();
    void btnFNReadFiscalBarcodeClick();
    void btnFNOpenSessionClick();
    void btnFNCloseFiscalModeClick();
    void btnFNUpdateOKPKeysClick();

private:
    QLineEdit *edtRequestType;
    QLineEdit *edtDocumentNumber;
};
