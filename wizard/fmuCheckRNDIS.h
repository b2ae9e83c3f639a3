#pragma once

#include "ParamPage.h"

class TfmCheckRNDIS : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmCheckRNDIS(QWidget *parent = nullptr);
};
