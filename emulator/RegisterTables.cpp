/*
 * Reaches the register through the control's link and reads or writes its device tables while
 * holding the register's lock. Writing tries every cell on a copy first, so a refused cell leaves
 * the register untouched; it then writes only the fields whose value differs and keeps the change
 * once.
 */
#include "RegisterTables.h"

#include "EmulatedRegister.h"
#include "RegisterLink.h"
#include "ResultCodes.h"

namespace {

TEmulatedRegister *LinkedRegister(TDriverContext &c, int &code)
{
    // On failure the register is null and `code` holds OpenLink's reason, which the callers
    // return.
    code = OpenLink(c);
    return code == 0 ? c.Memory.Link.Open(c.Props, c.World) : nullptr;
}

} // namespace

int ReadRegisterTables(TDriverContext &c, std::optional<TDeviceTables> &tables)
{
    int code = 0;
    TEmulatedRegister *device = LinkedRegister(c, code);
    if (!device)
        return code;
    QMutexLocker lock(&device->Lock());
    tables = device->Tables();
    return 0;
}

int WriteRegisterCells(TDriverContext &c, const QList<TablesFile::TCell> &cells)
{
    int code = 0;
    TEmulatedRegister *device = LinkedRegister(c, code);
    if (!device)
        return code;
    QMutexLocker lock(&device->Lock());
    const auto before = device->Before();
    TDeviceTables check = device->Tables();
    // Each cell is tried on the copy, so the first refused cell's code returns before the register
    // itself is written.
    for (const TablesFile::TCell &cell : cells)
        if (const int refused = check.WriteText(cell.Table, cell.Row, cell.Field, cell.Text))
            return refused;
    bool changed = false;
    for (const TablesFile::TCell &cell : cells) {
        OleVariant now;
        OleVariant wanted;
        device->Tables().Read(cell.Table, cell.Row, cell.Field, now);
        // The copy's value is the cell's text as the table stores it, so a text that reads back as
        // the value already there is not written.
        check.Read(cell.Table, cell.Row, cell.Field, wanted);
        if (now != wanted) {
            device->WriteField(cell.Table, cell.Row, cell.Field, wanted);
            changed = true;
        }
    }
    // Kept as every command's change is, or refused as one.
    if (changed && !device->Keep(before, c.Description))
        return ResultCode::StateNotKept;
    return 0;
}
