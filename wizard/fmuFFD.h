#pragma once

#include "ParamPage.h"

class QComboBox;
class QLabel;

// The fiscal data format the register will work in.
class TfmFFD : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmFFD(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    QComboBox *cbbFFD;
    QLabel *lblHint;
};
