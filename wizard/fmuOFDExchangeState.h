#pragma once

#include "ParamPage.h"

class QLabel;
class QPushButton;

// How many documents the register still has to send to the fiscal data operator.
class TfmOFDExchangeState : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmOFDExchangeState(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    void UpdateState();

    QLabel *lblInfo;
    QPushButton *btnRefresh;
};
