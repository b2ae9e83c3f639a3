/*
 * Builds the shift reports page. Each panel entry pairs a button's object name and caption with a
 * command name and an action. Most actions wrap one driver report command with Call. The
 * calculation-state report is shown with Show, which reads its result into the memo through
 * AddFNCalculationReport. Opening the shift has its own handler, because one model also reports
 * its key-update state.
 */
#include "fmuReports.h"

#include "FNCalculationReport.h"
#include "UpdateKeys.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

namespace {

constexpr int ReportsPageWidth = 457;
constexpr int ReportsPageHeight = 288;
// The model that reports its verification-key update when a shift opens.
constexpr int KeyUpdatingModel = 254;

} // namespace

// The page's output goes to the memo named "memResult".
TfmReports::TfmReports(QWidget *parent) : TReportPage({24, 24}, "memResult", parent)
{
    SetDesignMinimumSize({ReportsPageWidth, ReportsPageHeight});
    using P = TfmReports;
    using T = TTarvin;
    // The button table is typed for TReportPage, so actions that need this page's own members must
    // cast the page back.
    Panel().Buttons<TReportPage>(this, {
        {"btnPrintReportWithoutCleaning", "Снять отчёт без гашения", "PrintReportWithoutCleaning",
         Call(&T::PrintReportWithoutCleaning)},
        {"btnPrintReportWithCleaning", "Закрыть смену", "PrintReportWithCleaning", Call(&T::PrintReportWithCleaning)},
        {"btnPrintZReportInBuffer", "Снять отчёт с гашением в буфер", "PrintZReportInBuffer",
         Call(&T::PrintZReportInBuffer)},
        {"btnPrintZReportFromBuffer", "Распечатать отчёт с гашением из буфера", "PrintZReportFromBuffer",
         Call(&T::PrintZReportFromBuffer)},
        {"btnPrintDepartmentReport", "Снять отчёт по отделам", "PrintDepartmentReport", Call(&T::PrintDepartmentReport)},
        {"btnPrintTaxReport", "Снять отчет по налогам", "PrintTaxReport", Call(&T::PrintTaxReport)},
        {"btnPrintOperationReg", "Печать операционных регистров", "PrintOperationReg", Call(&T::PrintOperationReg)},
        {"btnPrintCashierReport", "Снять отчёт по кассирам", "PrintCashierReport", Call(&T::PrintCashierReport)},
        {"btnPrintHourlyReport", "Снять отчёт почасовой", "PrintHourlyReport", Call(&T::PrintHourlyReport)},
        {"btnPrintWareReport", "Снять отчёт по товарам", "PrintWareReport", Call(&T::PrintWareReport)},
        {"btnOpenSession", "Открыть смену", "OpenSession", [](TReportPage &page) {
             // The cast is valid because every button in this table belongs to this TfmReports.
             static_cast<P &>(page).btnOpenSessionClick();
         }},
        {"btnBuildCalculationStateReport", "Отчет о состоянии расчетов", "FNBuildCalculationStateReport",
         Show(&T::FNBuildCalculationStateReport, Read(AddFNCalculationReport))},
    });
}

void TfmReports::btnOpenSessionClick()
{
    // Report collects the lines that this handler adds to the memo.
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        Check(d.OpenSession());
        // The key-update state is queried only after the shift has opened, and only on the one
        // model that reports it; any other model adds no lines.
        if (d.GetModelID() != KeyUpdatingModel)
            return;
        // The status request comes first, and the key-update result code and status are read only
        // after it.
        Check(d.GetShortECRStatus());
        lines.AddMemoLine(GetRes("Состояние обновления ключей:"));
        lines.AddMemoLine(GetUpdateKeysResult(d.UpdateKeysResultCode(), d.UpdateKeysStatus()));
    });
}
