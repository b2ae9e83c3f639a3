#pragma once

#include "ParamPage.h"

class TfmOFDExchangeState : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmOFDExchangeState(QWidget *parent = nullptr);
};
