#pragma once

#include "ParamPage.h"

class TfmBeforeCloseFN : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmBeforeCloseFN(QWidget *parent = nullptr);
};
