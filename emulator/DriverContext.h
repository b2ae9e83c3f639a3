#pragma once

#include "DeviceWorld.h"
#include "DriverMemory.h"
#include "PropertyStore.h"

#include <array>

// A method the driver answers by itself, without a word to the register: the control's properties,
// its memory and the registers that exist, but no register locked for a command. Nothing is sent,
// so ECRInput and ECROutput stay empty. A wait polls the register through the link, locking it for
// one look at a time, so that another control can change what it waits for meanwhile.
struct TDriverContext
{
    TPropertyStore &Props;
    TDriverMemory &Memory;
    TDeviceWorld &World;
    int Control;          // the control's number: who holds a port it locks
    QString Description;  // the result's own text; empty: the code's
};

using TDriverHandler = int (*)(TDriverContext &context);

// The handler of a method the driver answers by itself, or nullptr: the method goes to the register.
TDriverHandler DriverHandler(TTarvinMethod method);

// Each area of the driver adds its handlers.
using TDriverTable = std::array<TDriverHandler, TarvinTable::MethodCount>;
void AddControlCommands(TDriverTable &table);
void AddWaitCommands(TDriverTable &table);
void AddPingCommands(TDriverTable &table);
void AddMarkingDriverCommands(TDriverTable &table);
void AddArchiveDriverCommands(TDriverTable &table);
void AddTablesFileCommands(TDriverTable &table);
void AddLogicalDeviceCommands(TDriverTable &table);
void AddKasvelCommands(TDriverTable &table);
void AddPrintServerCommands(TDriverTable &table);
void AddReceiptDatabaseCommands(TDriverTable &table);
void AddFirmwareUpdateCommands(TDriverTable &table);

// A property that is the driver's state rather than a value kept: read from it, and acted on when
// written, the action's result code and text in ResultCode and ResultCodeDescription.
struct TDriverProperty
{
    OleVariant (*Read)(TDriverContext &context);
    int (*Write)(TDriverContext &context, const OleVariant &value);  // the value in the property's kind
};

// The driver's handling of the property, or nullptr for a property that keeps its value.
const TDriverProperty *DriverProperty(TDispId id);

// What Connect does: opens the link by the connection properties; NoLink when nobody answers.
int OpenLink(TDriverContext &context);
