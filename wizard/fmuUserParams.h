#pragma once

#include "ParamPage.h"

class TfmUserParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmUserParams(QWidget *parent = nullptr);
};
