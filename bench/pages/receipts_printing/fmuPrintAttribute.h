#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QPlainTextEdit;
class QSpinBox;

// "Реквизиты" of the group "Печать текста": one document attribute with its value, or every
// attribute number with a blank value.
class TfmPrintAttribute : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintAttribute(QWidget *parent = nullptr);

private:
    void btnPrintAttributeClick();
    void btnPrintAttributesClick();

    TPageLayout FLayout;
    QSpinBox *seAttributeNumber;
    QPlainTextEdit *memAttribute;
};
