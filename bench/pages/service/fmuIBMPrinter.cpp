/*
 * A report page whose buttons run the long or short IBM status query and write the decoded status
 * into the memo, and a third button clears the memo. The long query's lines also carry Summ1 as an
 * amount.
 */
#include "fmuIBMPrinter.h"

#include "IBMStatusReport.h"
#include "bench/core/untDriver.h"

#include <QPlainTextEdit>

TfmIBMPrinter::TfmIBMPrinter(QWidget *parent) : TReportPage({24, 24}, "Memo", parent)
{
    using P = TfmIBMPrinter;
    using T = TTarvin;
    Panel().Buttons<P>(this, {
        {"btnGetIBMStatus", "Длинный запрос", "GetIBMStatus",
         ShowOnSuccess(&T::GetIBMStatus,
                       [](TMemoLines &lines, TDriver &d) { AddIBMStatus(lines, TIBMStatus::Read(d), d.AmountToStr(d.Summ1())); })},
        {"btnGetShortIBMStatus", "Краткий запрос", "GetShortIBMStatus",
         ShowOnSuccess(&T::GetShortIBMStatus, Read(AddShortIBMStatus))},
        {"btnClear", "Очистить", "", [](P &page) { RunAction(&page, [&] { page.Memo()->clear(); }); }},
    });
}
