#pragma once

#include "MorvexLib_TLB.h"

// A one-item receipt of 100 paid in cash, opened by its item and closed: FNCloseCheckEx's result (the
// item's refusal, if it is refused).
inline int SellOneItem(TTarvin &driver)
{
    driver.CheckType = 1;
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = 1;
    driver.PaymentTypeSign = 4;
    driver.PaymentItemSign = 1;
    driver.StringForPrinting = QStringLiteral("Товар");
    if (const int code = driver.FNOperation())
        return code;
    driver.Summ1 = Currency::FromInt(100);
    driver.TaxType = 1;
    return driver.FNCloseCheckEx();
}
