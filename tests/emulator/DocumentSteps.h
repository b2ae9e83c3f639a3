#pragma once

#include "MorvexLib_TLB.h"
#include "ReceiptSale.h"

// Each kind of fiscal document made through the driver, a step at a time: what begins it, what makes
// it. Each answers the driver's result.
namespace DocumentStep {

inline int Nothing(TTarvin &)
{
    return 0;
}

inline int OpenShift(TTarvin &driver)
{
    return driver.FNOpenSession();
}

inline int BeginCorrection(TTarvin &driver)
{
    const int code = driver.FNOpenSession();
    return code != 0 ? code : driver.FNBeginCorrectionReceipt();
}

// A correction's basis as the bench's correction attributes send it: the date of the settlement
// corrected, 4 May 2026.
inline int SendCorrectionBasis(TTarvin &driver)
{
    driver.TagNumber = 1178;
    driver.TagType = 6;
    driver.TagValueDateTime = TDateTime::FromDate(QDate(2026, 5, 4));
    return driver.FNSendTag();
}

// A correction of 50 of income of the user's own accord, paid in cash.
inline int BuildCorrection(TTarvin &driver)
{
    if (const int code = SendCorrectionBasis(driver))
        return code;
    driver.CheckType = 1;
    driver.Summ1 = Currency::FromInt(50);
    return driver.FNBuildCorrectionReceipt();
}

// A correction receipt of income opened for its items (format 1.2): its basis, an item of 100, paid in
// cash.
inline int CorrectItems(TTarvin &driver)
{
    driver.CheckType = 0;  // income, numbered as OpenCheck numbers it
    if (const int code = driver.FNOpenCheckCorrection())
        return code;
    if (const int code = SendCorrectionBasis(driver))
        return code;
    return SellOneItem(driver);
}

inline int CloseShift(TTarvin &driver)
{
    return driver.FNCloseSession();
}

inline int SettlementReport(TTarvin &driver)
{
    return driver.FNBuildCalculationStateReport();
}

inline int CloseStorage(TTarvin &driver)
{
    return driver.FNCloseFiscalMode();
}

inline int BeginRegistration(TTarvin &driver)
{
    return driver.FNBeginRegistrationReport();
}

// The register registered for INN 7700000000 under the simplified taxation.
inline int Register(TTarvin &driver)
{
    driver.INN = QStringLiteral("7700000000");
    driver.KKTRegistrationNumber = QStringLiteral("0000000001010857");
    driver.TaxType = 1;
    driver.WorkMode = 0;
    return driver.FNBuildRegistrationReport();
}

} // namespace DocumentStep
