#pragma once

#include "ParamPage.h"

class TfmOFDParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmOFDParams(QWidget *parent = nullptr);
};
