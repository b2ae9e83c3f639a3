/*
 * In order, adds the autonomous flag, the unsent documents (returned through `unsent`), the
 * storage's counters and the registration.
 */
#include "SettlementReport.h"

#include "ShiftRegisters.h"

TStorageReport SettlementReport(TCommandContext &c, TUnsentDocuments &unsent)
{
    TStorageReport form(c, {PrintedLine(QStringLiteral("ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ"), 2)});
    form.AddAutonomous();
    unsent = form.AddUnsent();
    form.AddStorageCounters();
    form.AddRegistration();
    return form;
}
