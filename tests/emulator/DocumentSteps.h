#pragma once

#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "ReceiptSale.h"
#include "RegistrationNumberRule.h"
#include "TableFields.h"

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

// What the format asks of a registration that the wizard writes into the storage's table (the one model
// parameter 72 names) before it registers: the user, the cashier, the address, the operator, the place
// of settlement.
inline int FillRegistrationTables(TTarvin &driver)
{
    qint32 table = 0;
    Emulator().DefaultRegister()->Profile().Params.value(72).ToInteger(table);
    const std::pair<int, const char *> fields[] = {{7, "ООО Ромашка"}, {8, "Иванов И.И."},
                                                   {9, "Москва, ул. Ленина, д. 1"}, {10, "ОФД-Я"},
                                                   {12, "7704358518"}, {14, "Магазин"}};
    for (const auto &[field, text] : fields)
        if (const int code = WriteTableValue(driver, table, 1, field, OleVariant(QString::fromUtf8(text))))
            return code;
    return 0;
}

// Those tables, and the register's factory number programmed (0000000000012345) unless it has one.
inline int FillRequisites(TTarvin &driver)
{
    if (const int code = FillRegistrationTables(driver))
        return code;
    if (const int code = driver.ReadSerialNumber(); code != 0 || !driver.SerialNumber().isEmpty())
        return code;
    driver.SerialNumber = QStringLiteral("0000000000012345");
    return driver.SetSerialNumber();
}

// The register registered for INN 7700000000 under the simplified taxation, its requisites filled first;
// its registration number the one issued for it (0000000001043105 for factory number 0000000000012345).
inline int Register(TTarvin &driver)
{
    if (const int code = FillRequisites(driver))
        return code;
    driver.INN = QStringLiteral("7700000000");
    driver.KKTRegistrationNumber =
        RegistrationNumberFor(QStringLiteral("1"), driver.INN(), Emulator().DefaultRegister()->State().SerialNumber);
    driver.TaxType = 1;
    driver.WorkMode = 0;
    return driver.FNBuildRegistrationReport();
}

} // namespace DocumentStep
