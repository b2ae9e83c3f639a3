#pragma once

#include "ParamPage.h"

class QLabel;

// The last page: every step is done, "Далее >" leads back to the start.
class TfmFinalMessage : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmFinalMessage(QWidget *parent = nullptr);

    void Next() override;

private:
    QLabel *lblMessage;
};
