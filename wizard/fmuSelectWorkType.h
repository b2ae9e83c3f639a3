#pragma once

#include "ParamPage.h"

class QLabel;
class TChoiceList;

// The operation the wizard runs on the connected register.
class TfmSelectWorkType : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSelectWorkType(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    QLabel *lblDevice;
    TChoiceList *listBox;
};
