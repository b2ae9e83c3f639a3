#pragma once

#include "ParamPage.h"

class TfmWiFiParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmWiFiParams(QWidget *parent = nullptr);
};
