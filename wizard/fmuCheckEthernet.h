#pragma once

#include "ParamPage.h"

class TfmCheckEthernet : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmCheckEthernet(QWidget *parent = nullptr);
};
