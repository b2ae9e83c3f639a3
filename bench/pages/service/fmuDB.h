#pragma once

#include "DBSourceFields.h"
#include "PageLayout.h"
#include "untPages.h"

class QLineEdit;
class QPlainTextEdit;

// "БД чеков" of the group "БД чеков": one fiscal document of the driver's receipt database found by its
// number, shown with its fiscal sign, time, shift, sum and text, or found and printed.
class TfmDB : public TPage
{
    Q_OBJECT

public:
    explicit TfmDB(QWidget *parent = nullptr);

    void btnDBFindDocumentClick();
    void btnDBFindDocumentDBPrintDocumentClick();

private:
    // The outputs emptied and the inputs set: what both handlers do before their driver call.
    void Prepare();

    TPageLayout FLayout;
    TDBSourceFields FSource;
    QLineEdit *edtDocumentNumber;
    QLineEdit *edtFiscalSign;
    QLineEdit *edtDateTime;
    QLineEdit *edtSessionNumber;
    QLineEdit *edtSumm;
    QPlainTextEdit *Memo;
};
