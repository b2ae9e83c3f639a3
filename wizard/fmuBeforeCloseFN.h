#pragma once

#include "ParamPage.h"

class QLabel;
class QLineEdit;

// Before the archive is closed: the cashier who closes it.
class TfmBeforeCloseFN : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmBeforeCloseFN(QWidget *parent = nullptr);

    void Next() override;

private:
    QLabel *lblHint;
    QLineEdit *edtCashier;
};
