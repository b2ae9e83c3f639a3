#pragma once

#include "ParamPage.h"

class TfmEnterSerial : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmEnterSerial(QWidget *parent = nullptr);
};
