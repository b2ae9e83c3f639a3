#pragma once

#include "DriverMemory.h"
#include "EmulatedRegister.h"
#include "PropertyStore.h"
#include "ResultCodes.h"

#include <QByteArray>
#include <optional>

// One command on its way from a control to its register: the control's properties (inputs and
// results), the driver's memory, the register (locked for the command), and the bytes exchanged.
struct TCommandContext
{
    TPropertyStore &Props;
    TDriverMemory &Memory;
    TEmulatedRegister &Register;
    QByteArray Request;         // data bytes after the command and password
    QByteArray Answer;          // data bytes after the command and error code
    std::optional<QByteArray> RawRequest;  // a raw exchange shows its own bytes, unframed
    std::optional<QByteArray> RawAnswer;
    bool Changed = false;       // the register's lasting state changed: it is saved
    // The driver refused the call itself, before anything went out (a file it could not read): no
    // bytes are shown, and Description, when given, is the result's text.
    bool NothingSent = false;
    QString Description{};
};

using TCommandHandler = int (*)(TCommandContext &context);

// A model with a fiscal memory has none of the storage's commands.
template <int (*Handler)(TCommandContext &)> int StorageOnly(TCommandContext &c)
{
    return c.Register.Profile().HasFiscalStorage() ? Handler(c) : ResultCode::NotSupported;
}

// A handler whose success changes the register's lasting state: the register is saved after it.
template <int (*Handler)(TCommandContext &)> int Saved(TCommandContext &c)
{
    const int code = Handler(c);
    c.Changed = c.Changed || code == 0;
    return code;
}

// The fiscal storage is registered and not yet closed.
bool StorageIsFiscal(const TCommandContext &c);
// A line printed on the receipt ribbon in a font, cut at the model's width in that font.
void PrintFitted(TCommandContext &c, const QString &text, int font = 1);

// The bytes a graphics line holds: the printer's width in dots, eight to a byte. Barcodes are drawn
// across the same width.
int PrintWidthBytes(const TCommandContext &c);

// The tag the properties describe (TagNumber, TagType and the value property of the type; bytes in
// TagValueBin, as many as TagValueLength for a bit field or a VLN given so): 0, or
// BadCommandParameters for a type the storage does not know or a value that does not fit it.
int TagFromProperties(const TPropertyStore &props, TFiscalTag &tag);

// The handler of a method the register models, or nullptr: the register refuses such a method with
// ResultCode::NotModelled, so a page built on it cannot pass for working.
TCommandHandler CommandHandler(TTarvinMethod method);

// Each area of the model adds its handlers.
using TCommandTable = std::array<TCommandHandler, TarvinTable::MethodCount>;
void AddTableCommands(TCommandTable &table);
void AddModelParamCommands(TCommandTable &table);
void AddTagCommands(TCommandTable &table);
void AddStatusCommands(TCommandTable &table);
void AddReceiptCommands(TCommandTable &table);
void AddReportCommands(TCommandTable &table);
void AddFiscalStorageCommands(TCommandTable &table);
void AddMarkingCommands(TCommandTable &table);
void AddArchiveCommands(TCommandTable &table);
void AddPrintCommands(TCommandTable &table);
void AddGraphicsCommands(TCommandTable &table);
void AddBarcodeCommands(TCommandTable &table);
void AddDocumentCommands(TCommandTable &table);
void AddPrintBufferCommands(TCommandTable &table);
void AddTestRunCommands(TCommandTable &table);
void AddRawCommands(TCommandTable &table);
void AddExchangeParamCommands(TCommandTable &table);
void AddRebootCommand(TCommandTable &table);
void AddServiceCommands(TCommandTable &table);
void AddTaxInspectorCommands(TCommandTable &table);
void AddFontCommands(TCommandTable &table);
void AddWareCommands(TCommandTable &table);
void AddSDCardCommands(TCommandTable &table);
void AddDumpCommands(TCommandTable &table);
void AddPresenterCommands(TCommandTable &table);
void AddIBMStatusCommands(TCommandTable &table);
void AddIBMStatusCommands(TCommandTable &table);
void AddNoOpCommands(TCommandTable &table);
