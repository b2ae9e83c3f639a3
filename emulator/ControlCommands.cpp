// The control's own methods: its link to the register, its port, the search for a register and its
// own result.
#include "ComPort.h"
#include "DriverContext.h"
#include "MemoryDump.h"
#include "ResultCodes.h"

namespace {

using M = TTarvinMethod;
namespace D = TarvinDispId;

int Connect(TDriverContext &c)
{
    return OpenLink(c);
}

int Disconnect(TDriverContext &c)
{
    c.Memory.Link.Close();
    return 0;
}

// The port of the ComNumber property, held for this control against every other until unlocked
// or the control is freed; another program's (another control's) lock makes it busy.
int LockPort(TDriverContext &c)
{
    return c.World.LockPort(c.Props.Int(D::ComNumber), c.Control);
}

int UnlockPort(TDriverContext &c)
{
    return c.World.UnlockPort(c.Props.Int(D::ComNumber), c.Control);
}

// Every serial port the control may open (not one another holds), at every bit rate from the lowest,
// until a register answers: ComNumber and BaudRate are left where it did. Each silent attempt waits as
// a link does. The link is closed first, as the driver lets its port go to search; the next command
// connects where the register was found.
int FindDevice(TDriverContext &c)
{
    c.Memory.Link.Close();
    const int timeout = c.Props.Int(D::Timeout);
    for (const int comNumber : c.World.FreePorts(c.Control)) {
        for (int baudRate = 0; baudRate < BaudRateCount; ++baudRate) {
            TConnectionAddress address;
            address.ComNumber = comNumber;
            address.BaudRate = baudRate;
            const auto device = TRegisterLink::Reach(c.World, address, timeout);
            // Another program's register is a port it holds: passed over.
            if (!device || device->HeldElsewhere())
                continue;
            c.Props.SetValue(D::ComNumber, comNumber);
            c.Props.SetValue(D::BaudRate, baudRate);
            return 0;
        }
    }
    return ResultCode::NoLink;
}

// Nothing to do here: the result properties are set afresh after every method (ClearResult), and
// the emulated driver has no about box of its own (AboutBox).
int Succeed(TDriverContext &)
{
    return 0;
}

OleVariant ReadConnected(TDriverContext &c)
{
    return c.Memory.Link.IsOpen();
}

// The driver names the unit from its own list, whether the register has the unit or not.
OleVariant ReadDeviceCodeDescription(TDriverContext &c)
{
    return DumpUnitName(c.Props.Int(D::DeviceCode));
}

// Writing true connects as Connect does, its refusal the same; false disconnects.
int WriteConnected(TDriverContext &c, const OleVariant &value)
{
    bool connect = false;
    value.ToWordBool(connect);
    return connect ? OpenLink(c) : Disconnect(c);
}

} // namespace

int OpenLink(TDriverContext &c)
{
    if (TRegisterLink::HeldElsewhere(c.Props, c.World, c.Control))
        return ResultCode::PortBusy;
    return c.Memory.Link.Open(c.Props, c.World) ? 0 : c.Memory.Link.Refusal();
}

void AddControlCommands(TDriverTable &table)
{
    table[int(M::Connect)] = Connect;
    table[int(M::Disconnect)] = Disconnect;
    table[int(M::LockPort)] = LockPort;
    table[int(M::UnlockPort)] = UnlockPort;
    table[int(M::FindDevice)] = FindDevice;
    table[int(M::ClearResult)] = Succeed;
    table[int(M::AboutBox)] = Succeed;
}

const TDriverProperty *DriverProperty(TDispId id)
{
    static const TDriverProperty connected{ReadConnected, WriteConnected};
    // Read-only: never written.
    static const TDriverProperty deviceCodeDescription{ReadDeviceCodeDescription, nullptr};
    switch (id) {
    case D::Connected:
        return &connected;
    case D::DeviceCodeDescription:
        return &deviceCodeDescription;
    default:
        return FirmwareUpdateProperty(id);
    }
}
