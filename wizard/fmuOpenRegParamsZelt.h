#pragma once

#include "ParamPage.h"

class TfmOpenRegParamsZelt : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmOpenRegParamsZelt(QWidget *parent = nullptr);
};
