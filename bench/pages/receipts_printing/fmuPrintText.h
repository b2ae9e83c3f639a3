#pragma once

#include "MorvexLib_TLB.h"
#include "PageLayout.h"
#include "PrintTargets.h"
#include "untPages.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TPrintMemo;

// "Текст" of the group "Печать текста": a string printed plainly, bold, in a font or wrapped, to the
// stations the boxes name; a memo of text printed line by line (loaded from and saved to text files);
// a non-fiscal document opened and closed.
class TfmPrintText : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintText(QWidget *parent = nullptr);

private:
    void PrintStringWith(int (TTarvin::*method)(), TPrintTargetSet targets, bool font);
    void btnPrintClick();

    TPageLayout FLayout;
    QLineEdit *edtStringForPrinting;
    QSpinBox *seFontType;
    TPrintTargetBoxes FTargets;
    TPrintMemo *Memo;
    QLabel *lblLineCount;
    QPushButton *btnStop;
};
