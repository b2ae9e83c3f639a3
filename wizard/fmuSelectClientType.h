#pragma once

#include "ParamPage.h"

class TChoiceList;

// A firm or a sole trader: it decides the INN's length.
class TfmSelectClientType : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSelectClientType(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    TChoiceList *listBox;
};
