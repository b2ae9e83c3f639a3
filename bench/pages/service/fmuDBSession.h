#pragma once

#include "DBSourceFields.h"
#include "PageLayout.h"
#include "untPages.h"

#include <functional>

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
    // Takes the shift's documents with `next` (0: one taken) until the driver has no further one or
    // refuses, or `step` says the user stopped; the number taken. The driver's "no further document" is
    // no error for the info panel, and it alone tells that the shift had none; another error stays.
    int WalkShift(TDriver &driver, const std::function<int()> &next, const std::function<bool()> &step);

    TPageLayout FLayout;
    TLineMemo *FMemo;
    TDBSourceFields FSource;
    QLineEdit *edtSessionNumber;
    QPushButton *btnStopPrintKL;
};
