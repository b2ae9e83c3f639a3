#pragma once

#include "MorvexLib_TLB.h"

// A receipt of 100 opened by its one item, a service at the first tax rate: FNOperation's result.
inline int SellItemOf100(TTarvin &driver)
{
    driver.CheckType = 1;
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = 1;
    driver.PaymentTypeSign = 4;
    driver.PaymentItemSign = 1;
    driver.StringForPrinting = QStringLiteral("Товар");
    return driver.FNOperation();
}

// That receipt paid in cash and closed: FNCloseCheckEx's result.
inline int CloseReceiptOf100(TTarvin &driver)
{
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 1;
    return driver.FNCloseCheckEx();
}

// A one-item receipt of 100 paid in cash, opened by its item and closed: FNCloseCheckEx's result (the
// item's refusal, if it is refused).
inline int SellOneItem(TTarvin &driver)
{
    if (const int code = SellItemOf100(driver))
        return code;
    return CloseReceiptOf100(driver);
}
