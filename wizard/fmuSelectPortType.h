#pragma once

#include "ParamPage.h"

class QLabel;
class QLineEdit;
class TChoiceList;

// The user chooses a serial port or the network, and the password all later commands use.
class TfmSelectPortType : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSelectPortType(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TChoiceList *listBox;
    QLabel *lbl1;
    QLineEdit *edtSysAdminPassword;
};
