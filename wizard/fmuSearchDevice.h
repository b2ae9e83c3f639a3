#pragma once

#include "ParamPage.h"

class TfmSearchDevice : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSearchDevice(QWidget *parent = nullptr);
};
