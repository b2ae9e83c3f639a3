/*
 * Builds a page for the head and tail of a document. It prints a titled, numbered document and
 * shows back the number the register opened. It also prints the cliche and the trailer, and
 * finishes a document with or without the trailer text. The cliche and trailer buttons call driver
 * methods directly through a small adapter. The title and finish buttons read their controls
 * first.
 */
#include "fmuPrintHeader.h"

#include "bench/core/untDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>

TfmPrintHeader::TfmPrintHeader(QWidget *parent) : TPage(parent), FLayout(this)
{
    using P = TfmPrintHeader;
    using T = TTarvin;
    // Turns a TTarvin method that takes no arguments into a button handler that calls it on the
    // driver inside RunAction; the method's result is dropped.
    const auto call = [](int (T::*method)()) {
        return [method](P &page) { RunAction(&page, [method] { (Driver().*method)(); }); };
    };
    TControlColumn title = FLayout.Panel().Group("gbDocumentTitle", "Заголовок документа");
    edtDocumentName = title.Edit({"edtDocumentName", "Название документа:", "Заголовок документа"});
    // The full int range, negatives included, so any number can be typed.
    seDocumentNumber = title.Spin({"seDocumentNumber", "Номер документа:", std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(), 0});
    edtOpenDocumentNumber = title.Edit({"edtOpenDocumentNumber", "Номер открытого документа:"});
    // Read-only: it is filled only from the driver's answer to a title print.
    edtOpenDocumentNumber->setReadOnly(true);
    title.Buttons<P>(this, {{"btnPrintDocumentTitle", "Печать заголовка", "PrintDocumentTitle",
                             &P::btnPrintDocumentTitleClick}});

    TControlColumn cliche = FLayout.Panel().Group("gbCliche", "Клише и рекламный текст");
    chkFinishDocumentMode = cliche.Check({"chkFinishDocumentMode", "С рекламным текстом", true});
    cliche.Buttons<P>(this, {
        {"btnPrintCliche", "Печать клише", "PrintCliche", call(&T::PrintCliche)},
        {"btnPrintTrailer", "Печать рекламного текста", "PrintTrailer", call(&T::PrintTrailer)},
        {"btnFinishDocument", "Конец документа", "FinishDocument", &P::btnFinishDocumentClick},
    });
}

// A refused title leaves no number behind from an earlier document.
void TfmPrintHeader::btnPrintDocumentTitleClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.DocumentNumber = seDocumentNumber->value();
        d.DocumentName = edtDocumentName->text();
        // A zero result counts as success and shows the open number; any other result clears the
        // field.
        if (d.PrintDocumentTitle() == 0)
            edtOpenDocumentNumber->setText(QString::number(d.OpenDocumentNumber()));
        else
            edtOpenDocumentNumber->clear();
    });
}

void TfmPrintHeader::btnFinishDocumentClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // The box sends 1 when on and 0 when off.
        d.FinishDocumentMode = chkFinishDocumentMode->isChecked() ? 1 : 0;
        d.FinishDocument();
    });
}
