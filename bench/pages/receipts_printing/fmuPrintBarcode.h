#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "Штрихкод" of the group "Печать графики": the driver's own barcode kinds drawn as graphics or as
// lines, and an EAN-13 code by the register's own command.
class TfmPrintBarcode : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintBarcode(QWidget *parent = nullptr);

private:
    void btnPrintBarcodeGraphClick();
    void btnPrintBarcodeLineClick();
    void btnPrintBarCodeClick();
    // The properties both drawn kinds take.
    void SetBarcodeProperties();
    // After a print: the width bar while its box is on, then the cut while its box is on.
    void Finish(void (*printMaxWidth)());

    TPageLayout FLayout;
    QLineEdit *edtBarcode;
    QSpinBox *seBarWidth;
    QComboBox *cbBarcodeType;
    QComboBox *cbBarcodeAlignment;
    QComboBox *cbPrintBarcodeText;
    QSpinBox *seLineNumber;
    QSpinBox *seFirstLineNumber;
    QCheckBox *chbCutPaper;
    QCheckBox *chbPrintMaxWidth;
    QCheckBox *chbLineSwapBytes;
};
