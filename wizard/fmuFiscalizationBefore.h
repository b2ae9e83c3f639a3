#pragma once

#include "ParamPage.h"
#include "Slip.h"

class QLabel;
class QPlainTextEdit;

// The registration's summary: what is about to be registered; "Далее >" registers.
class TfmFiscalizationBefore : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmFiscalizationBefore(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    QLabel *lbl1;
    QPlainTextEdit *Memo;
    TSlip FSlip{0};
};
