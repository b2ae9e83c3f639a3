#pragma once

#include "ParamPage.h"

class TfmCalculationStateReport : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmCalculationStateReport(QWidget *parent = nullptr);
};
