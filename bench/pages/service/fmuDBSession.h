#pragma once

#include "DBSourceFields.h"
#include "PageLayout.h"
#include "untPages.h"

class QLineEdit;
class QPushButton;
class TDriver;
class TLineMemo;

// The receipt type of the driver's receipt database (DBDocType) as the shift's sums name it; any other
// document type an empty text.
QString DBDocTypeToStr(int type);

// "Контрольная лента" of the group "БД чеков": a shift's documents from the driver's receipt database,
// printed one after the other as its control tape, or its receipts' sums listed in the memo. A shift's
// sums run to tens of thousands of lines, so the memo is a line memo, not a text document.
class TfmDBSession : public TPage
{
    Q_OBJECT

public:
    explicit TfmDBSession(QWidget *parent = nullptr);

    void btnDBPrintKLClick();
    void btn1Click();

private:
    // The inputs set and the shift asked for; false when the driver refused it.
    bool QueryShift(TDriver &driver);
    // The end of a shift's reading at `result`: the driver's "no further document" is no error for the
    // info panel, and it alone tells that the shift had none; another error stays there as it is.
    void EndShift(TDriver &driver, int result, int count);

    TPageLayout FLayout;
    TLineMemo *FMemo;
    TDBSourceFields FSource;
    QLineEdit *edtSessionNumber;
    QPushButton *btnStopPrintKL;
};
