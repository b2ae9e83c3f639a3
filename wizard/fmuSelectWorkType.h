#pragma once

#include "ParamPage.h"

class TfmSelectWorkType : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSelectWorkType(QWidget *parent = nullptr);
};
