/*
 * Shows the fiscal storage's exchange state in an editable memo that can be printed or saved. Its
 * buttons either pair a driver request with the reader that lists its result (Show with Read) or
 * run a handler defined here. The two buttons that work on one fiscal document first copy the
 * number field into the driver's DocumentNumber, because the request takes the number from there.
 */
#include "fmuFNOFD.h"

#include "FNOFDReport.h"
#include "FieldReaders.h"
#include "bench/core/untDriver.h"

#include <QPlainTextEdit>

TfmFNOFD::TfmFNOFD(QWidget *parent) : TReportPage({24, 40}, "Memo", parent)
{
    // The memo is also the text "Печать" prints, so the user may edit it.
    Memo()->setReadOnly(false);
    edtDocumentNumber = Panel().Edit({"edtDocumentNumber", "№ФД:", "0"});
    using P = TfmFNOFD;
    using T = TTarvin;
    // Each row gives the button's name, caption, driver method name and action; the extended
    // status and the two memo buttons have an empty method name.
    Panel().Buttons<P>(this, {
        {"btnFNGetInfoExchangeStatus", "Получить статус инф. обмена", "FNGetInfoExchangeStatus",
         Show(&T::FNGetInfoExchangeStatus, Read(AddInfoExchangeStatus))},
        {"btnFNGetInfoExchangeStatusEx", "Получить статус инф. обмена (расш.)", "",
         &P::btnFNGetInfoExchangeStatusExClick},
        {"btnFNGetUnconfirmedDocCount", "Запрос кол-ва неподтвержденных ФД", "FNGetUnconfirmedDocCount",
         Show(&T::FNGetUnconfirmedDocCount, Read(AddUnconfirmedDocCount))},
        {"btnFNGetOFDTicketByDocNumber", "Получить квитанцию ОФД по номеру ФД", "FNGetOFDTicketByDocNumber",
         &P::btnFNGetOFDTicketByDocNumberClick},
        {"btnFNGetKMServerExchangeStatus", "Получить сост. передачи уведомлений", "FNGetKMServerExchangeStatus",
         Show(&T::FNGetKMServerExchangeStatus, Read(AddKMServerExchangeStatus))},
        {"btnFNPrintOperatorConfirm", "Распечатать подтв. оператора по номеру ФД", "FNPrintOperatorConfirm",
         &P::btnFNPrintOperatorConfirmClick},
        {"btnPrint", "Печать", "", &P::btnPrintClick},
        {"btnSaveAs", "Сохранить...", "", SaveMemo()},
    });
}

void TfmFNOFD::btnFNGetInfoExchangeStatusExClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        Check(d.FNGetInfoExchangeStatus());
        // The same status as the plain button, listed through TInfoExchangeStatus, with the
        // exchange settings added below it.
        AddInfoExchangeStatus(lines, TInfoExchangeStatus::Read(d));
        // A register of the newer layout keeps neither the log nor these settings in its tables.
        if (!d.CapBrenvik())
            AddOFDExchangeSettings(lines, d);
    });
}

void TfmFNOFD::btnFNGetOFDTicketByDocNumberClick()
{
    Report([&](TMemoLines &lines) {
        auto &d = Driver();
        // ReadInt takes the number field, and the number must be in DocumentNumber before the
        // request is made.
        d.DocumentNumber = ReadInt(edtDocumentNumber);
        Check(d.FNGetOFDTicketByDocNumber());
        AddOFDTicket(lines, TOFDTicket::Read(d));
    });
}

// The confirmation is on the paper; its result is for the info panel only, and the memo stays.
void TfmFNOFD::btnFNPrintOperatorConfirmClick()
{
    RunAction(this, [&] {
        auto &d = Driver();
        d.DocumentNumber = ReadInt(edtDocumentNumber);
        d.FNPrintOperatorConfirm();
    });
}

void TfmFNOFD::btnPrintClick()
{
    RunAction(this, [&] {
        auto &d = Driver();
        // Prints the memo's current text, including the user's edits, and then FinishDocument ends
        // the printed document.
        d.PrintText(Memo()->toPlainText(), 5);
        Check(d.FinishDocument());
    });
}
