/*
 * Holds the emulated computer that every control shares: its serial ports with the control holding
 * each, its registers with their addresses, and a gate per port and bit rate that can hold back a
 * control opening its link. One mutex guards these lists. A register's own lock is taken only
 * after that mutex is let go, and a gate is waited at outside it. Reset builds the default
 * registers and ports before taking the lock, then swaps them all in together.
 */
#include "DeviceWorld.h"

#include "ComPort.h"
#include "ResultCodes.h"

namespace {

TConnectionAddress SerialAddress(int comNumber, int baudRate)
{
    TConnectionAddress address;
    address.ComNumber = comNumber;
    address.BaudRate = baudRate;
    return address;
}

TConnectionAddress TcpAddress(const QString &host, int port)
{
    TConnectionAddress address;
    address.Kind = TConnectionAddress::TKind::Tcp;
    address.Host = host;
    address.TcpPort = port;
    return address;
}

// One entry of the default port list. A ComNumber of -1 marks a port with no COM number.
struct TDefaultPort
{
    int ComNumber;
    const char16_t *FriendlyName;
    const char16_t *HardwareId;
};

// The ports as the system lists them on an office computer with two registers, a USB modem and a printer port.
const TDefaultPort DefaultPorts[] = {
    {1, u"Последовательный порт (COM1)", u"ACPI\\PNP0501"},
    {2, u"Последовательный порт (COM2)", u"ACPI\\PNP0501"},
    {3, u"USB-устройство с последовательным интерфейсом (COM3)", u"USB\\VID_1F00&PID_0A11"},
    {4, u"USB-порт модема (COM4)", u"USB\\VID_0E8D&PID_00A5&MI_02"},
    {5, u"USB-порт (COM5)", u"USB\\VID_2A45&PID_2012"},
    {-1, u"Порт принтера ECP (LPT1)", u"ACPI\\PNP0401"},
};

} // namespace

TDeviceWorld::TDeviceWorld()
{
    Reset();
}

void TDeviceWorld::Reset(const TModelProfile &profile)
{
    // The programs' register: the one whose state UseSavedRegister keeps.
    QList<TConnectionAddress> addresses{SerialAddress(1, 6)};
    if (profile.HasInterface(Interface::TcpSocket))
        addresses << TcpAddress(QStringLiteral("127.0.0.1"), 7778) << TcpAddress(QStringLiteral("localhost"), 7778);
    // Built before the lock is taken. The main register is listed first, so Find returns it when
    // two registers answer at one address.
    auto main = std::make_shared<TEmulatedRegister>(QStringLiteral("0000000000012345"), addresses, profile);
    // A second register for the port search: another rate, another firmware, its number programmed, a
    // storage without OSU support. Nothing saves it, so every start finds it the same.
    auto second = std::make_shared<TEmulatedRegister>(QStringLiteral("0000000000054321"),
                                                      QList<TConnectionAddress>{SerialAddress(3, 4)}, profile);
    // The second register is set up here, before it joins the world, so no control can reach it
    // half-made.
    second->SetSoftDate(QDate(2018, 10, 23));
    second->State().SerialNumber = QStringLiteral("0000000000054321");
    second->ShowFactoryNumber();
    second->SetOSUSupportStatus(255);

    std::vector<TPort> ports;
    for (const TDefaultPort &port : DefaultPorts)
        ports.push_back({port.ComNumber,
                         {QString::fromUtf16(port.FriendlyName), QString::fromUtf16(port.HardwareId)}});

    // Every list is replaced under one lock. Shared pointers still held elsewhere keep the old
    // registers alive for their holders.
    QMutexLocker lock(&FLock);
    FMain = main;
    FRegisters = {std::move(main), std::move(second)};
    FPorts = std::move(ports);
    // Gates are dropped with the registers. A control already waiting at one holds its own pointer
    // to it.
    FGates.clear();
    LogicalDevices.Clear();
    Kasvel.Clear();
}

void TDeviceWorld::Clear()
{
    QMutexLocker lock(&FLock);
    FRegisters.clear();
    FMain.reset();
    FPorts.clear();
    FGates.clear();
    LogicalDevices.Clear();
    Kasvel.Clear();
}

void TDeviceWorld::Add(std::shared_ptr<TEmulatedRegister> device)
{
    // Appended after the defaults, so a register added at an address a default one already answers
    // is never the one Find returns.
    QMutexLocker lock(&FLock);
    FRegisters.push_back(std::move(device));
}

std::shared_ptr<TEmulatedRegister> TDeviceWorld::MainRegister() const
{
    QMutexLocker lock(&FLock);
    // Returns a copy of the pointer, so the caller keeps the register even if the world is cleared
    // meanwhile.
    return FMain;
}

std::shared_ptr<TEmulatedRegister> TDeviceWorld::Find(const TConnectionAddress &address) const
{
    QMutexLocker lock(&FLock);
    for (const auto &device : FRegisters)
        if (device->ReachableAt(address))
            return device;
    return {};
}

std::vector<std::shared_ptr<TEmulatedRegister>> TDeviceWorld::Registers() const
{
    QMutexLocker lock(&FLock);
    // Returns a copy of the list, which the caller may walk without the lock.
    return FRegisters;
}

void TDeviceWorld::AddPort(int comNumber, const TSerialDeviceInfo &info)
{
    QMutexLocker lock(&FLock);
    FPorts.push_back({comNumber, info});
}

TSerialDevices TDeviceWorld::SerialDevices() const
{
    QMutexLocker lock(&FLock);
    TSerialDevices devices;
    for (const TPort &port : FPorts)
        devices.append(port.Info);
    return devices;
}

TDeviceWorld::TPort *TDeviceWorld::FindPort(int comNumber)
{
    // A port without a COM number is never one the driver opens.
    if (comNumber < 1)
        return nullptr;
    for (TPort &port : FPorts)
        if (port.ComNumber == comNumber)
            return &port;
    return nullptr;
}

// Locking makes the control the owner. Locking a port the control already holds returns 0 again.
int TDeviceWorld::LockPort(int comNumber, int control)
{
    return ChangeOwner(comNumber, control, control);
}

int TDeviceWorld::UnlockPort(int comNumber, int control)
{
    return ChangeOwner(comNumber, control, 0);
}

int TDeviceWorld::ChangeOwner(int comNumber, int control, int owner)
{
    QMutexLocker lock(&FLock);
    TPort *port = FindPort(comNumber);
    if (!port)
        return ResultCode::PortUnavailable;
    // Example: control 7 holds COM3. Control 9 gets PortBusy for both lock and unlock, while
    // control 7 unlocks and the owner becomes 0.
    if (port->Owner != 0 && port->Owner != control)
        return ResultCode::PortBusy;
    port->Owner = owner;
    return 0;
}

bool TDeviceWorld::HeldByOther(int comNumber, int control) const
{
    QMutexLocker lock(&FLock);
    // Unlike FindPort, this takes a number of any sign. A number with no port is held by nobody,
    // so the answer is false.
    for (const TPort &port : FPorts)
        if (port.ComNumber == comNumber)
            return port.Owner != 0 && port.Owner != control;
    return false;
}

void TDeviceWorld::ReleasePorts(int control)
{
    QMutexLocker lock(&FLock);
    for (TPort &port : FPorts)
        if (port.Owner == control)
            port.Owner = 0;
}

int TDeviceWorld::ForceUnlockPort(int comNumber)
{
    QMutexLocker lock(&FLock);
    TPort *port = FindPort(comNumber);
    if (!port)
        return ResultCode::PortUnavailable;
    port->Owner = 0;
    return 0;
}

void TDeviceWorld::ForceUnlockPorts()
{
    QMutexLocker lock(&FLock);
    for (TPort &port : FPorts)
        port.Owner = 0;
}

QList<int> TDeviceWorld::ComPorts() const
{
    QMutexLocker lock(&FLock);
    QList<int> ports;
    for (const TPort &port : FPorts)
        if (port.ComNumber > 0)
            ports << port.ComNumber;
    return ports;
}

QList<int> TDeviceWorld::FreePorts(int control) const
{
    QMutexLocker lock(&FLock);
    QList<int> ports;
    for (const TPort &port : FPorts)
        if (port.ComNumber > 0 && (port.Owner == 0 || port.Owner == control))
            ports << port.ComNumber;
    return ports;
}

bool TDeviceWorld::MoveRegister(TEmulatedRegister &device, int comNumber, int baudRate, QString &problem)
{
    {
        // The checks run under the world's lock, which is let go before the register's own lock is
        // taken, so this method never holds both at once.
        QMutexLocker lock(&FLock);
        if (!FindPort(comNumber)) {
            problem = QStringLiteral("На компьютере нет порта COM%1").arg(comNumber);
            return false;
        }
        if (baudRate < 0 || baudRate >= BaudRateCount) {
            problem = QStringLiteral("Нет такой скорости обмена");
            return false;
        }
        // A serial port holds one device: the one plugged in there is unplugged first, by hand.
        for (const auto &other : FRegisters) {
            // The register's own ports are skipped, so it may move to another bit rate on the port
            // it already uses.
            if (other.get() == &device)
                continue;
            for (const TConnectionAddress &address : other->Addresses())
                if (address.Kind == TConnectionAddress::TKind::Serial && address.ComNumber == comNumber) {
                    problem = QStringLiteral("К порту COM%1 подключена другая ККТ").arg(comNumber);
                    return false;
                }
        }
    }
    QMutexLocker lock(&device.Lock());
    device.MoveSerial(comNumber, baudRate);
    return true;
}

std::shared_ptr<TPortGate> TDeviceWorld::Gate(int comNumber, int baudRate)
{
    QMutexLocker lock(&FLock);
    // operator[] inserts an empty pointer for a new port and rate, which is filled at once. Later
    // calls for that pair get the same gate.
    std::shared_ptr<TPortGate> &gate = FGates[{comNumber, baudRate}];
    if (!gate)
        gate = std::make_shared<TPortGate>();
    return gate;
}

void TDeviceWorld::PassGate(int comNumber, int baudRate) const
{
    std::shared_ptr<TPortGate> gate;
    {
        QMutexLocker lock(&FLock);
        const auto found = FGates.find({comNumber, baudRate});
        // If no gate was ever asked for, there is nothing to wait at, and none is made here.
        if (found == FGates.end())
            return;
        // The pointer is copied so the gate outlives a Reset or Clear that empties FGates while
        // this control waits.
        gate = found->second;
    }
    // Waited for without the world's lock: other controls go on meanwhile.
    gate->Pass();
}
