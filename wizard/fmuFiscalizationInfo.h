#pragma once

#include "ParamPage.h"

class TfmFiscalizationInfo : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmFiscalizationInfo(QWidget *parent = nullptr);
};
