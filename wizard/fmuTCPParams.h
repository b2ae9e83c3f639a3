#pragma once

#include "ParamPage.h"

class TfmTCPParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmTCPParams(QWidget *parent = nullptr);
};
