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

    // Back to the one default register: COM1 at 115200 bit/s (index 6), and TCP 127.0.0.1:7778.
    void Reset();
    void Clear();
    void Add(std::shared_ptr<TEmulatedRegister> device);
    // The register answering at the address, or empty.
    std::shared_ptr<TEmulatedRegister> Find(const TConnectionAddress &address) const;

private:
    mutable QMutex FLock;
    std::vector<std::shared_ptr<TEmulatedRegister>> FRegisters;
};
