#pragma once

#include "untPages.h"

class QLineEdit;
class QPlainTextEdit;
class TQrBox;

// "Kasvel", the only page of its group: payments by QR code through the driver's payment methods,
// the payment's QR code drawn on the page and printed on the register with the sum under it.
class TfmKasvel : public TPage
{
    Q_OBJECT

public:
    explicit TfmKasvel(QWidget *parent = nullptr);

    void UpdatePage() override;
    void UpdateObject() override;

private:
    void btnCreatePayDataClick();
    void btnCreatePayDataByLinkClick();
    void btnCheckStatusClick();
    void btnCancelClick();
    void btnRefundClick();
    void btnCreateCashRegisterCodeClick();
    void btnShowLinkClick();
    void btnPrintQRClick();

    void Log(const QString &text);
    void LogPayStatus();
    void LogResponse(const QString &prefix);
    void ShowPaymentIDs();
    // Draws the text's QR code and keeps the text; an empty text draws nothing. A text the encoder
    // refuses raises an error and leaves the code drawn before.
    void DrawQr(const QString &text);
    int GetPrintWidth();

    TQrBox *pbQr;
    QLineEdit *edtSum;
    QLineEdit *edtServerPaymentID;
    QLineEdit *edtClientPaymentID;
    QLineEdit *edtCashRegisterCode;
    QPlainTextEdit *memResult;
    QString FQRCode;
};
