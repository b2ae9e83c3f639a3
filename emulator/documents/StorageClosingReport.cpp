#include "StorageClosingReport.h"

#include "ShiftRegisters.h"

TStorageReport StorageClosingReport(TCommandContext &c)
{
    TStorageReport form(c, {PrintedLine(QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ ФН"), 2)});
    form.AddUser();
    form.AddStorageCounters();
    form.AddRegistration();
    return form;
}
