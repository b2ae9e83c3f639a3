#pragma once

#include "DeviceWorld.h"
#include "PropertyStore.h"

#include <memory>
#include <optional>

// A control's link to its register: opened by the connection properties on the first command that
// needs it, and kept until the driver disconnects, a link setting changes, the control is freed, or
// the register no longer answers where it was reached (it took another bit rate, port or address).
// The register is told as its links open and close (TEmulatedRegister::LinkClosed).
class TRegisterLink
{
public:
    TRegisterLink() = default;
    TRegisterLink(const TRegisterLink &) = delete;
    TRegisterLink &operator=(const TRegisterLink &) = delete;
    ~TRegisterLink() { Close(); }

    // The register answering at the address the properties give, or nullptr when none does. A serial
    // link first passes the world's gate of its port and rate, and finds nobody only after a tenth of
    // Timeout; a TCP link finds nobody at once. `waited` grows by the time spent waiting. On connecting,
    // the driver learns the register's decimal point and model as it reads them then.
    // A register another program holds, or whose saved state cannot be read, refuses the link.
    TEmulatedRegister *Open(TPropertyStore &props, const TDeviceWorld &world, int *waited = nullptr);
    // Why the last Open gave nullptr: NoLink, PortBusy or PortUnavailable.
    int Refusal() const { return FRefusal; }
    void Close();
    // Whether the link is open to a register still answering where it was reached.
    bool IsOpen() const;
    // Whether the properties still name the link's kind and address; a link they no longer name is
    // reopened by them at the next call.
    bool Follows(const TPropertyStore &props) const;
    // Where the link was opened.
    const TConnectionAddress &Opened() const { return FAddress; }
    // The address the properties give, if any: a serial port at a bit rate, or a TCP host and port.
    static std::optional<TConnectionAddress> Address(const TPropertyStore &props);
    // Whether the properties name a serial port another control holds (LockPort): the link cannot be
    // opened there, nor used while the other holds it.
    static bool HeldElsewhere(const TPropertyStore &props, const TDeviceWorld &world, int control);
    // One attempt at an address, as the link and the driver's search make it: the gate passed, and
    // for a serial port nobody answers at, a tenth of `timeout` waited through Sleep (added to `waited`).
    static std::shared_ptr<TEmulatedRegister> Reach(const TDeviceWorld &world, const TConnectionAddress &address,
                                                    int timeout, int *waited = nullptr);

private:
    std::shared_ptr<TEmulatedRegister> FRegister;
    int FConnectionType = 0;
    TConnectionAddress FAddress;
    int FRefusal = -1;
};
