#pragma once

#include "ParamPage.h"

class QLabel;
class QLineEdit;

// The user's INN and the register's registration number.
class TfmINN : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmINN(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    QLineEdit *edtINN;
    QLineEdit *edtRNM;
    QLabel *lblInfo;
};
