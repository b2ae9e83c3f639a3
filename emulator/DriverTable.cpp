/*
 * Builds the table of methods the driver answers by itself. Each area fills its own slots, and
 * slots left empty stay nullptr, which sends the method to the register.
 */
#include "DriverContext.h"

namespace {

TDriverTable MakeDriverTable()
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
    // The function-local static is built once, on the first call, and that initialisation is
    // thread-safe.
    static const TDriverTable table = MakeDriverTable();
    return table[int(method)];
}
