/*
 * Builds the one table from method to handler that CommandHandler looks methods up in. Each area's
 * Add function writes its handlers into their methods' slots.
 */
#include "CommandContext.h"

namespace {

TCommandTable MakeCommandTable()
{
    // Value-initialised, so every slot starts as nullptr. A slot no area fills stays that way, and
    // a later area writes over an earlier one's handler for the same method.
    TCommandTable table{};
    AddTableCommands(table);
    AddModelParamCommands(table);
    AddTagCommands(table);
    AddStatusCommands(table);
    AddReceiptCommands(table);
    AddReportCommands(table);
    AddFiscalStorageCommands(table);
    AddMarkingCommands(table);
    AddArchiveCommands(table);
    AddPrintCommands(table);
    AddGraphicsCommands(table);
    AddBarcodeCommands(table);
    AddDocumentCommands(table);
    AddPrintBufferCommands(table);
    AddTestRunCommands(table);
    AddRawCommands(table);
    AddExchangeParamCommands(table);
    AddRebootCommand(table);
    AddServiceCommands(table);
    AddTaxInspectorCommands(table);
    AddFontCommands(table);
    AddWareCommands(table);
    AddSDCardCommands(table);
    AddDumpCommands(table);
    AddPresenterCommands(table);
    AddIBMStatusCommands(table);
    AddIBMStatusCommands(table);
    AddNoOpCommands(table);
    return table;
}

} // namespace

TCommandHandler CommandHandler(TTarvinMethod method)
{
    // Built on the first call and shared by every later one. C++ runs this initialisation once,
    // even across threads.
    static const TCommandTable table = MakeCommandTable();
    return table[int(method)];
}
