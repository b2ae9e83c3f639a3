#pragma once

#include "MorvexLib_TLB.h"
#include "PageLayout.h"
#include "PrintTargets.h"
#include "untPages.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Изображение из файла" of the group "Печать графики": the driver loads a picture file into the
// register's graphics memory itself, and the lines it took are printed.
class TfmPrintImage2 : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintImage2(QWidget *parent = nullptr);

private:
    void btnOpenClick();
    void btnLoadImageClick();
    void PrintWith(int (TTarvin::*method)(), bool targets);

    TPageLayout FLayout;
    QLabel *Image;
    QLineEdit *edtFileName;
    QCheckBox *chbCenterImage;
    QCheckBox *chbShowProgress;
    QSpinBox *seFirstLineNumber;
    QSpinBox *seLastLineNumber;
    TPrintTargetBoxes FTargets;
};
