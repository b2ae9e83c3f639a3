#pragma once

#include "ParamPage.h"

class TfmSelectPortType : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSelectPortType(QWidget *parent = nullptr);
};
