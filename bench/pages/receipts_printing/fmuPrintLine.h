#pragma once

#include "PageLayout.h"
#include "PrintTargets.h"
#include "untPages.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

// "Линия" of the group "Печать графики": a line of dots given in hex printed a number of times, and a
// black line of a given length in bytes.
class TfmPrintLine : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintLine(QWidget *parent = nullptr);

private:
    void btnPrintLineClick();
    void btnPrintBlackLineClick();

    TPageLayout FLayout;
    QLineEdit *edtLineData;
    QSpinBox *seLineNumber;
    QCheckBox *chbLineSwapBytes;
    TPrintTargetBoxes FTargets;
    QSpinBox *seLineCount;
    QSpinBox *seByteCount;
};
