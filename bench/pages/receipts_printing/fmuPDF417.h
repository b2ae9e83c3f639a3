#pragma once

#include "BarcodeDataFile.h"
#include "PageLayout.h"
#include "untPages.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QSpinBox;

// "PDF417" of the group "Печать графики": a file's data printed as PDF417 by a receipt printer that
// draws the symbol itself.
class TfmPDF417 : public TPage
{
    Q_OBJECT

public:
    explicit TfmPDF417(QWidget *parent = nullptr);

private:
    void btnPrintClick();
    void btnCutPaperClick();
    void btnOpenFileClick();

    TPageLayout FLayout;
    QComboBox *cbColumnCount;
    QSpinBox *seRowCount;
    QComboBox *cbModuleWidth;
    QComboBox *cbSymbolHeight;
    QSpinBox *seErrorCorrectionLevel;
    QComboBox *cbBarcodeAlignment;
    QCheckBox *chbCutPaper;
    std::unique_ptr<TBarcodeDataFile> FFile;
};
