#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QSpinBox;

// "Тестовый чек" of the group "Чеки (ФФД 1.0)": one receipt of N sales through the legacy receipt
// commands, each sale followed by M text lines.
class TfmTestReceipt : public TPage
{
    Q_OBJECT

public:
    explicit TfmTestReceipt(QWidget *parent = nullptr);

private:
    void btnTestReceiptClick();
    void PrintTestReceipt();

    TPageLayout FLayout;
    QSpinBox *seSaleCount;
    QSpinBox *seLineCount;
};
