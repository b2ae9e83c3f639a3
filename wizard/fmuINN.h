#pragma once

#include "ParamPage.h"

class TfmINN : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmINN(QWidget *parent = nullptr);
};
