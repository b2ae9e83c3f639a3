#pragma once

#include "ParamPage.h"

class QLabel;
class QLineEdit;

// Where the register works: the organisation, the operator, the address and place, the sender's e-mail.
class TfmUserParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmUserParams(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    void CheckFields();

    QLineEdit *edtUser;
    QLineEdit *edtOperator;
    QLineEdit *edtAddress;
    QLineEdit *edtPaymentPlace;
    QLineEdit *edtSenderEmail;
    QLineEdit *edtCashierINN;
};
