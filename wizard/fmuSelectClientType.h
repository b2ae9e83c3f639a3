#pragma once

#include "ParamPage.h"

class TfmSelectClientType : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSelectClientType(QWidget *parent = nullptr);
};
