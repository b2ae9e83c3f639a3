#pragma once

#include "EmulatedRegister.h"
#include "KasvelProcessing.h"
#include "LogicalDevices.h"
#include "PortGate.h"
#include "SerialDevices.h"

#include <QMutex>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The computer the controls run on: its serial ports, which control holds each, and the registers
// that exist, each reachable by its connection. Shared by every emulated control.
class TDeviceWorld
{
public:
    TDeviceWorld();

    // The driver's logical devices, kept for every control; emptied with the world.
    TLogicalDevices LogicalDevices;
    // The driver's payment processing, shared by every control; emptied with the world.
    TKasvelProcessing Kasvel;

    // Back to the default computer (the profile must outlive its registers):
    // COM1 - the programs' register at 115200 bit/s (index 6), also at TCP 127.0.0.1:7778 and
    //        localhost:7778 when its model has a TCP socket (a model with network tables moves where
    //        they say as it restarts, TEmulatedRegister::Restart);
    // COM2 - nothing connected;
    // COM3 - a second register on a USB adapter at 38400 bit/s (index 4) only, with older firmware;
    // COM4, COM5 - a USB modem and another USB device, no register;
    // LPT1 - a printer port, listed among the ports but with no COM number.
    void Reset(const TModelProfile &profile = DefaultModelProfile());
    // No ports, no registers.
    void Clear();

    void Add(std::shared_ptr<TEmulatedRegister> device);
    // The programs' register, wherever it was moved; empty once the world is cleared.
    std::shared_ptr<TEmulatedRegister> MainRegister() const;
    // The register answering at the address, or empty.
    std::shared_ptr<TEmulatedRegister> Find(const TConnectionAddress &address) const;
    std::vector<std::shared_ptr<TEmulatedRegister>> Registers() const;

    // A port of the computer; comNumber -1 for one that is not a COM port (LPT1).
    void AddPort(int comNumber, const TSerialDeviceInfo &info);
    // The ports in the order added, as the system lists them.
    TSerialDevices SerialDevices() const;
    // 0 when the port is free or already the control's; ResultCode::PortBusy when another control
    // holds it; ResultCode::PortUnavailable when the computer has no such COM port.
    int LockPort(int comNumber, int control);
    // 0 when the control held the port or nobody did; PortBusy or PortUnavailable as LockPort.
    int UnlockPort(int comNumber, int control);
    // Whether a control other than `control` holds the COM port: the port cannot be opened.
    bool HeldByOther(int comNumber, int control) const;
    // Lets go of every port the control holds (the control is freed).
    void ReleasePorts(int control);
    // The administrator's unlock: the port freed whoever holds it; PortUnavailable as LockPort.
    int ForceUnlockPort(int comNumber);
    // Every port freed, whoever holds it.
    void ForceUnlockPorts();
    // The computer's COM ports, in the order the system lists them.
    QList<int> ComPorts() const;
    // The COM ports the control may open, in the order the system lists them: those another control
    // holds are not.
    QList<int> FreePorts(int control) const;
    // Plugs the register into another serial port of the computer at another bit rate (its RS-232
    // link's); the caller saves it. False with the reason, and nothing moved, for a port the computer
    // lacks, a bit-rate index past the driver's, or a port another register is plugged into.
    bool MoveRegister(TEmulatedRegister &device, int comNumber, int baudRate, QString &problem);

    // The gate of a serial port at a bit-rate index: made open on the first request and kept until
    // Reset or Clear. A control opening its link there passes it first.
    std::shared_ptr<TPortGate> Gate(int comNumber, int baudRate);
    // Waits at the gate while a test keeps it closed; without a gate returns at once.
    void PassGate(int comNumber, int baudRate) const;

private:
    struct TPort
    {
        int ComNumber;
        TSerialDeviceInfo Info;
        int Owner = 0;  // the control holding the port; 0: free
    };

    // The COM port of the number, or nullptr; called with FLock held.
    TPort *FindPort(int comNumber);
    // Hands the port to `owner` (0: free) unless a control other than `control` holds it.
    int ChangeOwner(int comNumber, int control, int owner);

    mutable QMutex FLock;
    std::vector<std::shared_ptr<TEmulatedRegister>> FRegisters;
    std::shared_ptr<TEmulatedRegister> FMain;
    std::vector<TPort> FPorts;
    std::map<std::pair<int, int>, std::shared_ptr<TPortGate>> FGates;
};
