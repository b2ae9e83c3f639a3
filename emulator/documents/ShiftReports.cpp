/*
 * Builds both shift reports on TStorageReport: a titled head, then requisites added in a fixed
 * order, where each Add writes a tag and a paper line together.
 */
#include "ShiftReports.h"

#include "ShiftRegisters.h"

TStorageReport ShiftOpeningReport(TCommandContext &c)
{
    const TRegisterState &state = c.Register.State();
    TStorageReport form(c, {PrintedLine(QStringLiteral("ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ"), 2),
                            PrintedLine(QStringLiteral("Смена: %1").arg(state.SessionNumber + 1))});
    form.AddUser();
    form.AddRegistration();
    form.AddVersion();
    form.AddRegisterVersions();
    return form;
}

TStorageReport ShiftClosingReport(TCommandContext &c)
{
    const TRegisterState &state = c.Register.State();
    TStorageReport form(c, {PrintedLine(QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"), 2),
                            PrintedLine(QStringLiteral("Смена: %1").arg(state.SessionNumber))});
    form.AddUser();
    form.Print(ShiftTotals(state));
    // Added and printed directly, with ReceiptNumber taken as the shift's receipt count.
    form.Add(TFiscalTag::OfUInt32(1118, quint32(state.ReceiptNumber)),
             QStringLiteral("Чеков за смену: %1").arg(state.ReceiptNumber));
    form.AddShiftCounts();
    // The counts this returns are not used here; only its tags and lines matter.
    form.AddUnsent();
    form.AddWarnings();
    form.AddRegistration();
    form.AddVersion();
    return form;
}
