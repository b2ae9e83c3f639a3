#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "Штрихкод 2" of the group "Печать графики": a code drawn by the printer's own barcode engine, or a
// sample of every kind it knows.
class TfmPrintBarcodePrinter : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintBarcodePrinter(QWidget *parent = nullptr);

private:
    void btnPrintBarcodeClick();
    void btnPrintAllBarcodesClick();
    // What every print of the engine takes from the spin edits.
    void SetPrinterProperties();
    // After the prints: the cut while its box is on, then the width bar while its box is on.
    void Finish();

    TPageLayout FLayout;
    QLineEdit *edtBarcode;
    QSpinBox *seBarWidth;
    QSpinBox *seLineNumber;
    QSpinBox *seFontType;
    QSpinBox *seHRIPosition;
    QComboBox *cbBarcodeType;
    QCheckBox *chbCutPaper;
    QCheckBox *chbPrintMaxWidth;
};
