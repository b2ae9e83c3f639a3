#pragma once

#include "DeviceWorld.h"
#include "PropertyStore.h"

#include <memory>

// A control's link to its register: opened by the connection properties on the first command that
// needs it, and kept until the driver disconnects or a link setting changes.
class TRegisterLink
{
public:
    // The register answering at the address the properties give, or nullptr when none does. A serial
    // link first passes the world's gate of its port and rate, and finds nobody only after a tenth of
    // Timeout; a TCP link finds nobody at once. On connecting, the driver learns the register's
    // decimal point and model as it reads them then.
    TEmulatedRegister *Open(TPropertyStore &props, const TDeviceWorld &world);
    void Close() { FRegister.reset(); }

private:
    std::shared_ptr<TEmulatedRegister> FRegister;
};
