#pragma once

#include "ParamPage.h"

class TfmConnectDevice : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmConnectDevice(QWidget *parent = nullptr);
};
