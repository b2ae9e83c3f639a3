#pragma once

#include "ParamPage.h"

class TfmFinalMessage : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmFinalMessage(QWidget *parent = nullptr);
};
