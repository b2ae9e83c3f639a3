#pragma once

#include "ParamPage.h"

class TfmFiscalizationBefore : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmFiscalizationBefore(QWidget *parent = nullptr);
};
