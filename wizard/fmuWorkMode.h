#pragma once

#include "ParamPage.h"

class TfmWorkMode : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmWorkMode(QWidget *parent = nullptr);
};
