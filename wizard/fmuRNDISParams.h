#pragma once

#include "ParamPage.h"

class TfmRNDISParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmRNDISParams(QWidget *parent = nullptr);
};
