#include "DriverContext.h"

namespace {

TDriverTable MakeTable()
{
    TDriverTable table{};
    AddControlCommands(table);
    AddWaitCommands(table);
    AddPingCommands(table);
    AddMarkingDriverCommands(table);
    AddArchiveDriverCommands(table);
    AddTablesFileCommands(table);
    AddLogicalDeviceCommands(table);
    AddKasvelCommands(table);
    AddPrintServerCommands(table);
    AddReceiptDatabaseCommands(table);
    AddFirmwareUpdateCommands(table);
    return table;
}

} // namespace

TDriverHandler DriverHandler(TTarvinMethod method)
{
    static const TDriverTable table = MakeTable();
    return table[int(method)];
}
