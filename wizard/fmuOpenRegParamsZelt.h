#pragma once

#include "ParamPage.h"

class QLabel;

// Client-firm mode: reads the registration parameters from the client's file.
class TfmOpenRegParamsZelt : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmOpenRegParamsZelt(QWidget *parent = nullptr);

    void Next() override;

private:
    QLabel *lblHint;
};
