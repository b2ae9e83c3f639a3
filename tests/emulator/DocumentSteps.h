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

// A correction of 50 of income, paid in cash.
inline int BuildCorrection(TTarvin &driver)
{
    driver.CheckType = 1;
    driver.Summ1 = Currency::FromInt(50);
    return driver.FNBuildCorrectionReceipt();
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
