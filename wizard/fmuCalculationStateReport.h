#pragma once

#include "ParamPage.h"

class QLabel;

// Prints the report on the state of settlements.
class TfmCalculationStateReport : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmCalculationStateReport(QWidget *parent = nullptr);

    void Next() override;

private:
    QLabel *lblHint;
};
