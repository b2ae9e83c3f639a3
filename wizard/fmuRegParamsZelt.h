#pragma once

#include "ParamPage.h"

class TfmRegParamsZelt : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmRegParamsZelt(QWidget *parent = nullptr);
};
