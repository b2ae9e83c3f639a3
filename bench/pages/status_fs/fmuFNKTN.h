#pragma once

#include "untPages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TDataMemo;

// "КТ" of the group "ФН чеки (ФФД 1.05-1.2)": the item code of format 1.05 for the current item, a
// marking type and its data as text or hex digits.
class TfmFNKTN : public TPage
{
    Q_OBJECT

public:
    explicit TfmFNKTN(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cbMarkingTypeChange();
    void GTINEnable(bool value);
    void btnFNSendItemCodeDataClick();

    QComboBox *cbMarkingType;
    QLabel *lblDataInfo;
    TDataMemo *memBarcode;
    QRadioButton *rbASCII;
    QRadioButton *rbHEX;
    QLineEdit *edtGTIN;
};
