/*
 * Prints the page's test receipt. The click locks the port, and inside RunAction the code cancels
 * a receipt left open. It then adds the chosen number of sales of 0.01 at quantity 0.001 in
 * department 1, each followed by its text lines, and closes the receipt with Summ1 at zero.
 */
#include "fmuTestReceipt.h"

#include "BusyRepeat.h"
#include "PortLock.h"
#include "TestReceiptPages.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QSpinBox>

TfmTestReceipt::TfmTestReceipt(QWidget *parent) : TPage(parent), FLayout(this)
{
    TControlColumn &panel = FLayout.Panel();
    seSaleCount = panel.Spin({"seSaleCount", "Количество продаж:", 0, MaxTestCount, 3});
    seLineCount = panel.Spin({"seLineCount", "Количество строк:", 0, MaxTestCount, 5});
    using P = TfmTestReceipt;
    panel.Buttons<P>(this, {{"btnTestReceipt", "Тестовый чек", "Sale", &P::btnTestReceiptClick}});
}

void TfmTestReceipt::btnTestReceiptClick()
{
    // The lock is taken inside the action, so a refused lock goes through Check like the driver's
    // answers; it is released once the action returns.
    TPortLock port(this);
    RunAction(this, [&] {
        Check(port.Lock());
        PrintTestReceipt();
    });
    port.Unlock();
}

void TfmTestReceipt::PrintTestReceipt()
{
    TDriver &d = Driver();
    Check(d.GetECRStatus());
    // A receipt already open would take these sales as its own, so it is cancelled first.
    if (d.ECRMode() == ReceiptOpenMode)
        Check(d.SysAdminCancelCheck());
    const QString sale = GetRes("Продажа");
    const QString line = GetRes("строка");
    for (int i = 1; i <= seSaleCount->value(); ++i) {
        // Each sale waits for the printing of the one before.
        Check(d.WaitForPrinting());
        d.Price = Currency::FromRaw(Currency::Scale / 100);  // 0.01
        d.Quantity = 0.001;
        d.Department = 1;
        // Every tax is group 0, which the ware page lists as none.
        d.Tax1 = 0;
        d.Tax2 = 0;
        d.Tax3 = 0;
        d.Tax4 = 0;
        d.StringForPrinting = QStringLiteral("%1 № %2").arg(sale).arg(i);
        // Sale and CloseCheck are repeated while the register reports itself busy; PrintString is
        // not.
        Check(RepeatWhileBusy([&] { return d.Sale(); }));
        // The text lines go to the receipt ribbon only; the ribbons are set after the sale.
        d.UseJournalRibbon = false;
        d.UseReceiptRibbon = true;
        // A line count of 0 leaves each sale bare; a sale count of 0 still sends CloseCheck.
        for (int j = 1; j <= seLineCount->value(); ++j) {
            d.StringForPrinting = QStringLiteral("%1 № %2, %3 %4").arg(sale).arg(i).arg(line).arg(j);
            Check(d.PrintString());
        }
    }
    // Summ1 and the text are cleared, so the close carries nothing over from the sales.
    d.Summ1 = Currency();
    d.StringForPrinting = QString();
    Check(RepeatWhileBusy([&] { return d.CloseCheck(); }));
}
