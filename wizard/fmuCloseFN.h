#pragma once

#include "ParamPage.h"

class TfmCloseFN : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmCloseFN(QWidget *parent = nullptr);
};
