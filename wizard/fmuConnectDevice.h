#pragma once

#include "ParamPage.h"

class QLabel;

// The first page: the user connects the register; the page makes the wizard's driver control and
// holds the wizard here while no driver, or too old a one, is installed.
class TfmConnectDevice : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmConnectDevice(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

private:
    void ShowWarning(const QString &text);

    QLabel *lbl1;
    QLabel *lblInfo;
};
