#pragma once

#include "ParamPage.h"

class TfmFFD : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmFFD(QWidget *parent = nullptr);
};
