#pragma once

#include "BarcodeDataFile.h"
#include "PageLayout.h"
#include "untPages.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "2D штрихкод" of the group "Печать графики": 2D-barcode data loaded from a file into the register in
// blocks and printed from there, or given as a string and printed at once.
class Tfm2DBarcode : public TPage
{
    Q_OBJECT

public:
    explicit Tfm2DBarcode(QWidget *parent = nullptr);

    // The labels of the parameters say what they mean for the chosen kind.
    void UpdatePage() override;

private:
    void btnOpenFileClick();
    void btnLoadDataClick();
    void btnPrintFileClick();
    void btnPrintStringClick();
    void SetParams();
    // Kind, start block, the five parameters, alignment and the deferred print.
    void SetBarcodeParams();

    TPageLayout FLayout;
    QComboBox *cbBarcodeType;
    QSpinBox *seBarcodeDataLength;
    QSpinBox *seStartBlockNumber;
    std::array<QSpinBox *, 5> seBarcodeParameters;
    std::array<QLabel *, 5> lblBarcodeParameters;
    QCheckBox *chbCutPaper;
    QCheckBox *chkDelayedPrint;
    QComboBox *cbBarcodeAlignment;
    QLineEdit *edtBarcode;
    std::unique_ptr<TBarcodeDataFile> FFile;
};
