#pragma once

#include "ParamPage.h"

class TChoiceList;

// How the register reaches the fiscal data operator: its Ethernet port, WiFi or RNDIS.
class TfmSelectNetType : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSelectNetType(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    TChoiceList *listBox;
};
