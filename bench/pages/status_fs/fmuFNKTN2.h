#pragma once

#include "ReportPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class TDriver;
class TMarkingCodeMemo;

// "КТ 2" of the group "ФН чеки (ФФД 1.05-1.2)": the marking codes of format 1.2. A code is checked
// with the storage and the marking server, accepted or declined, and sent for the item; the storage's
// marking status, and the notifications on sold marked goods read and their upload confirmed.
class TfmFNKTN2 : public TReportPage
{
    Q_OBJECT

public:
    explicit TfmFNKTN2(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UpdateForm();
    // The quantity of measured goods as the tags the server is told, in hex TLV.
    QString QuantityTLV(TDriver &d) const;
    // The memo's code into BarCode, or as written into BarcodeHex in the hex mode.
    void SetBarcode(TDriver &d, const QString &lines) const;
    void btnFNCheckItemBarcodeClick();
    void btnFNSendItemBarcodeClick();
    void btnReadNotificationClick();
    void btnFNConfirmNotificationReadClick();

    TMarkingCodeMemo *memBarcode;
    QRadioButton *rbHEX;
    QComboBox *cbItemStatus;
    QComboBox *cbMeasureUnit;
    QLineEdit *edtQuantity;
    QCheckBox *chkDivisionalQuantity;
    QLineEdit *edtNumerator;
    QLineEdit *edtDenominator;
    QCheckBox *chkOSUSign;
    QCheckBox *chkSeparateKT;
    QLineEdit *edtNotificationNumber;
    QLineEdit *edtCheckSum;
};
