#pragma once

#include "DeviceWorld.h"
#include "DriverMemory.h"
#include "PropertyStore.h"

#include <array>

// A method the driver answers by itself, without a word to the register: the control's properties,
// its memory and the registers that exist, but no register locked for a command. Nothing is sent,
// so ECRInput and ECROutput stay empty.
struct TDriverContext
{
    TPropertyStore &Props;
    TDriverMemory &Memory;
    TDeviceWorld &World;
    int Control;  // the control's number: who holds a port it locks
};

using TDriverHandler = int (*)(TDriverContext &context);

// The handler of a method the driver answers by itself, or nullptr: the method goes to the register.
TDriverHandler DriverHandler(TTarvinMethod method);

// Each area of the driver adds its handlers.
using TDriverTable = std::array<TDriverHandler, TarvinTable::MethodCount>;
void AddControlCommands(TDriverTable &table);
