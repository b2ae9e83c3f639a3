#pragma once

#include "ParamPage.h"

class TfmSelectNetType : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSelectNetType(QWidget *parent = nullptr);
};
