#pragma once

#include "PageLayout.h"
#include "PrintTargets.h"
#include "untPages.h"

class QComboBox;
class QSpinBox;

// "Операции" of the group "Печать текста": feeding paper, the printer's test run, cutting the receipt,
// continuing an interrupted print and the journal ribbon's operations.
class TfmPrintOperations : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintOperations(QWidget *parent = nullptr);

private:
    void btnFeedDocumentClick();
    void btnTestClick();
    void btnCutCheckClick();
    void btnJournalOperationClick();

    TPageLayout FLayout;
    QSpinBox *seStringQuantity;
    TPrintTargetBoxes FFeedTargets;
    QSpinBox *sePeriod;
    QComboBox *cbCutType;
    QComboBox *cbJrnOperationType;
};
