#pragma once

#include "ParamPage.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Client-firm mode: writes the file describing the register and its fiscal storage.
class TfmKKTParamsZelt : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmKKTParamsZelt(QWidget *parent = nullptr);

    void Next() override;

private:
    QLineEdit *edtFactoryCode;
    QLineEdit *edtAutomatNumber;
    QComboBox *cbbModelFN;
    QLabel *lblHint;
};
