#pragma once

#include "ParamPage.h"

class TfmEthernetParams : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmEthernetParams(QWidget *parent = nullptr);
};
