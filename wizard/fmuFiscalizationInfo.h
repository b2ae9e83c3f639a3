/*
 * Declares the registration-result page: its print and two save handlers, the private steps that
 * read the result and measure the printer's line, and the slip the report is laid out in.
 */
#pragma once

#include "ParamPage.h"
#include "Slip.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The registration's result: read back from the register, shown, printed and saved.
class TfmFiscalizationInfo : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmFiscalizationInfo(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;
    void btnPrintReceiptClick();
    void btnSaveClick();
    void btnSaveZeltClick();

private:
    void ReadResult();
    int PrinterLineWidth();

    QLabel *lbl1;
    QPlainTextEdit *Memo;
    QPushButton *btnPrintReceipt;
    QPushButton *btnSave;
    QPushButton *btnSaveZelt;
    TSlip FSlip{0};
};
