#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class TMemoLines;

// "Регистры" of the group "Параметры устройства": one operation, cash or extended cash register by
// its number, its name and content.
class TfmTotalizers : public TPage
{
    Q_OBJECT

public:
    explicit TfmTotalizers(QWidget *parent = nullptr);

    void btnGetOperationRegClick();
    void btnGetCashRegClick();
    void btnGetCashRegExClick();

private:
    struct TRegisterKind;
    void ReadRegister(const TRegisterKind &kind);

    TPageLayout FLayout;
    QSpinBox *seRegisterNumber;
    QLabel *edtRegName;
    QLineEdit *edtRegContent;
};

// The heading of a register list: an empty line, the caption, a blank and 54 hyphens.
void AddRegisterCaption(TMemoLines &lines, TResText caption);
