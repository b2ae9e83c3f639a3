/*
 * Builds the presenter page's buttons. Three send one receipt-output mode each through the same
 * driver call, two open and close the shutter, and one reads the register's state and, only when
 * that read succeeds, lists the two paper sensors as yes/no lines.
 */
#include "fmuPresenter.h"

#include "bench/core/untDriver.h"
#include "bench/core/untTypes.h"
#include "gnugettext.h"

namespace {

// The mode goes to the driver, the result to the info panel only.
TReportAction OutputReceipt(int type)
{
    // The lambda captures type by value, so each of the three buttons keeps its own mode: 0, 1 or
    // 2.
    return [type](TReportPage &page) {
        RunAction(&page, [&] {
            TDriver &d = Driver();
            d.ReceiptOutputType = type;
            d.OutputReceipt();
        });
    };
}

// Two lines, the entrance sensor first and then the exit sensor, each its label followed by a yes
// or a no.
void AddSensors(TMemoLines &lines, TDriver &d)
{
    lines.Add(GetRes("Бумага на входе в накопитель") + QLatin1Char(' ') + BoolToYesNo(d.PresenterIn()));
    lines.Add(GetRes("Бумага на выходе из накопителя") + QLatin1Char(' ') + BoolToYesNo(d.PresenterOut()));
}

} // namespace

TfmPresenter::TfmPresenter(QWidget *parent) : TReportPage({24, 24}, "Memo", parent)
{
    using P = TfmPresenter;
    using T = TTarvin;
    Panel().Buttons<P>(this, {
        {"btnOutputReceipt0", "Выдать чек", "OutputReceipt", OutputReceipt(0)},
        {"btnOutputReceipt1", "Фиксировать чек", "OutputReceipt", OutputReceipt(1)},
        {"btnOutputReceipt2", "Выдать чек с фиксацией", "OutputReceipt", OutputReceipt(2)},
        {"btnOpenScreen", "Открыть заслонку", "OpenScreen", CallOnly(&T::OpenScreen)},
        {"btnCloseScreen", "Закрыть заслонку", "CloseScreen", CallOnly(&T::CloseScreen)},
        {"btnGetECRStatus", "Получить состояние", "GetECRStatus", ShowOnSuccess(&T::GetECRStatus, AddSensors)},
    });
}
