#pragma once

#include "EmulatedRegister.h"

#include <QMutex>
#include <memory>
#include <vector>

// The registers that exist, each reachable by its connection. Shared by every emulated control.
class TDeviceWorld
{
public:
    TDeviceWorld();

    // Back to one register of the model: COM1 at 115200 bit/s (index 6), and TCP 127.0.0.1:7778.
    // The profile must outlive the register.
    void Reset(const TModelProfile &profile = DefaultModelProfile());
    void Clear();
    void Add(std::shared_ptr<TEmulatedRegister> device);
    // The register answering at the address, or empty.
    std::shared_ptr<TEmulatedRegister> Find(const TConnectionAddress &address) const;

private:
    mutable QMutex FLock;
    std::vector<std::shared_ptr<TEmulatedRegister>> FRegisters;
};
