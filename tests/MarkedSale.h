#pragma once

#include "MorvexLib_TLB.h"

#include <functional>

// A marking code the storage checks itself: GTIN, serial, then the groups 91 and 92 (a check code of
// 44 characters), each after the separator 29.
inline QString MarkingCode()
{
    return QStringLiteral("010460043993125621JgXJ5.T\x1D" "91EE06\x1D" "92YWCXbmK6SN8vvwoxZFk7WAY8WoJNMGGr6Cgtiuja04c=");
}

// A receipt of one marked item on a fiscal register: the code checked and accepted, the item, the code
// sent for it, the receipt paid in cash. The first failing result, or 0.
inline int SellMarkedGoods(TTarvin &driver)
{
    const std::function<int()> steps[] = {
        [&] {
            driver.BarcodeHex = QString();
            driver.BarCode = MarkingCode();
            driver.ItemStatus = 1;
            driver.TLVDataHex = QString();
            return driver.FNCheckItemBarcode();
        },
        [&] { return driver.FNAcceptMakringCode(); },
        [&] {
            driver.CheckType = 1;
            driver.StringForPrinting = QStringLiteral("Молоко");
            driver.Price = Currency::FromInt(100);
            driver.Quantity = 1;
            driver.Summ1Enabled = false;
            driver.Tax1 = 1;
            return driver.FNOperation();
        },
        [&] { return driver.FNSendItemBarcode(); },
        [&] {
            driver.Summ1 = Currency::FromInt(100);
            return driver.FNCloseCheckEx();
        },
    };
    for (const auto &step : steps)
        if (const int result = step())
            return result;
    return 0;
}
