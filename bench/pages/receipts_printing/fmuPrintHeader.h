#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

// "Клише" of the group "Печать текста": the document's title with its number, the cliche, the
// trailer and the end of a document.
class TfmPrintHeader : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintHeader(QWidget *parent = nullptr);

private:
    void btnPrintDocumentTitleClick();
    void btnFinishDocumentClick();

    TPageLayout FLayout;
    QLineEdit *edtDocumentName;
    QSpinBox *seDocumentNumber;
    QLineEdit *edtOpenDocumentNumber;
    QCheckBox *chkFinishDocumentMode;
};
