/*
 * Finds one fiscal document in the driver's receipt database by the number typed in. It either
 * shows the document's fiscal sign, date and time, shift, sum and text, or prints the document and
 * shows its sign and time. Both handlers start with Prepare, so a refused driver call leaves every
 * output blank rather than showing the previous document. Outputs are read from the driver only
 * after a zero result.
 */
#include "fmuDB.h"

#include "DateTimeText.h"
#include "ResultMemo.h"
#include "SysUtils.h"
#include "bench/core/untDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// A labelled edit the user cannot type into, used for the four values read back from the driver.
QLineEdit *OutputEdit(TControlColumn &panel, const char *name, const char *label)
{
    QLineEdit *edit = panel.Edit({name, label});
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TfmDB::TfmDB(QWidget *parent) : TPage(parent), FLayout(this), FSource(FLayout.Panel())
{
    TControlColumn &panel = FLayout.Panel();
    edtDocumentNumber = panel.Edit({"edtDocumentNumber", "Номер ФД:", "0"});
    using P = TfmDB;
    panel.Buttons<P>(this, {
        {"btnDBFindDocument", "Найти документ", "DBFindDocument", &P::btnDBFindDocumentClick},
        {"btnDBFindDocumentDBPrintDocument", "Найти и распечатать документ", "DBPrintDocument",
         &P::btnDBFindDocumentDBPrintDocumentClick},
    });
    edtFiscalSign = OutputEdit(panel, "edtFiscalSign", "ФП документа:");
    edtDateTime = OutputEdit(panel, "edtDateTime", "Дата и время ФД:");
    edtSessionNumber = OutputEdit(panel, "edtSessionNumber", "Номер смены:");
    edtSumm = OutputEdit(panel, "edtSumm", "Сумма чека:");

    // The document's text under its caption, where the other pages have their result memo.
    auto *text = new QWidget;
    auto *column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("Текст документа:"), text);
    caption->setObjectName(QStringLiteral("lblMemo"));
    column->addWidget(caption);
    Memo = CreateResultMemo(text);
    column->addWidget(Memo);
    FLayout.AddWide(text);
}

void TfmDB::Prepare()
{
    // Cleared first, so a failed call that follows shows nothing left over from the last document.
    for (QLineEdit *edit : {edtFiscalSign, edtDateTime, edtSessionNumber, edtSumm})
        edit->clear();
    Memo->clear();
    TDriver &d = Driver();
    d.DocumentNumber = StrToInt(edtDocumentNumber->text());
    FSource.SetInputs(d);
}

void TfmDB::btnDBFindDocumentClick()
{
    RunAction(this, [&] {
        Prepare();
        TDriver &d = Driver();
        // A nonzero result returns here with the outputs still empty from Prepare.
        if (d.DBFindDocument() != 0)
            return;
        edtFiscalSign->setText(d.FiscalSignAsString());
        edtDateTime->setText(DriverDateTimeToStr(d.Date(), d.Time()));
        edtSessionNumber->setText(QString::number(d.SessionNumber()));
        edtSumm->setText(CurrToStr(d.Summ1()));
        Memo->setPlainText(d.StringForPrinting());
    });
}

void TfmDB::btnDBFindDocumentDBPrintDocumentClick()
{
    RunAction(this, [&] {
        Prepare();
        TDriver &d = Driver();
        // Printing reads back only the sign and the date and time; the shift, sum and memo stay
        // empty.
        if (d.DBPrintDocument() != 0)
            return;
        edtFiscalSign->setText(d.FiscalSignAsString());
        edtDateTime->setText(DriverDateTimeToStr(d.Date(), d.Time()));
    });
}
