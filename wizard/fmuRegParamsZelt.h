#pragma once

#include "ParamPage.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Client-firm mode: the cashier and format data the client's file does not carry.
class TfmRegParamsZelt : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmRegParamsZelt(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    QLineEdit *edtCashierName;
    QLineEdit *edtCashierPosition;
    QLineEdit *edtCashierINN;
    QLineEdit *edtFNSSite;
    QLineEdit *edtSenderEmail;
    QComboBox *cbbFFD;
    QLabel *lblReasonCode;
    QComboBox *cbbReasonCode;
    QLabel *lblHint;
};
