#pragma once

#include "ParamPage.h"

class TfmKKTParamsZelt : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmKKTParamsZelt(QWidget *parent = nullptr);
};
