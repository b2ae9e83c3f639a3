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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Arrange();

    QLabel *lblDevice;
    TChoiceList *listBox;
};
