#include "RegisterLink.h"

#include "Clock.h"
#include "ResultCodes.h"

#include <algorithm>
#include <utility>

namespace {

namespace D = TarvinDispId;

} // namespace

std::optional<TConnectionAddress> TRegisterLink::Address(const TPropertyStore &props)
{
    TConnectionAddress address;
    switch (props.Int(D::ConnectionType)) {
    case 0:  // local serial port
    case 1:  // serial port of a remote driver server
    case 2:
        address.ComNumber = props.Int(D::ComNumber);
        address.BaudRate = props.Int(D::BaudRate);
        return address;
    case 6:
        address.Kind = TConnectionAddress::TKind::Tcp;
        address.Host = props.Str(props.Bool(D::UseIPAddress) ? D::IPAddress : D::ComputerName);
        address.TcpPort = props.Int(D::TCPPort);
        return address;
    default:
        return std::nullopt;
    }
}

std::shared_ptr<TEmulatedRegister> TRegisterLink::Reach(const TDeviceWorld &world, const TConnectionAddress &address,
                                                        int timeout, int *waited)
{
    // A TCP connection to nobody is refused at once.
    if (address.Kind == TConnectionAddress::TKind::Tcp)
        return world.Find(address);
    world.PassGate(address.ComNumber, address.BaudRate);
    auto device = world.Find(address);
    // A silent port is known only once the wait for an answer runs out: a tenth of Timeout, short
    // enough for a search of every port, long enough that the search's workers overlap in it.
    if (!device) {
        const int silence = std::max(0, timeout / 10);
        Sleep(silence);
        if (waited)
            *waited += silence;
    }
    return device;
}

bool TRegisterLink::HeldElsewhere(const TPropertyStore &props, const TDeviceWorld &world, int control)
{
    const auto address = Address(props);
    return address && address->Kind == TConnectionAddress::TKind::Serial && world.HeldByOther(address->ComNumber, control);
}

void TRegisterLink::Close()
{
    if (const auto device = std::exchange(FRegister, nullptr))
        device->LinkClosed();
}

bool TRegisterLink::IsOpen() const
{
    return FRegister && FRegister->ReachableAt(FAddress);
}

bool TRegisterLink::Follows(const TPropertyStore &props) const
{
    const std::optional<TConnectionAddress> address = Address(props);
    return address && props.Int(D::ConnectionType) == FConnectionType && address->Matches(FAddress);
}

TEmulatedRegister *TRegisterLink::Open(TPropertyStore &props, const TDeviceWorld &world, int *waited)
{
    if (IsOpen())
        return FRegister.get();
    // A register that no longer answers here is let go first: it may restart before anyone reaches it.
    Close();
    const auto address = Address(props);
    if (!address)
        return nullptr;
    FRefusal = ResultCode::NoLink;
    FRegister = Reach(world, *address, props.Int(D::Timeout), waited);
    FConnectionType = props.Int(D::ConnectionType);
    FAddress = *address;
    // Another program holds it, or its saved state cannot be read: the port cannot be opened.
    if (FRegister)
        if (const int refusal = FRegister->LinkOpened()) {
            FRefusal = refusal;
            FRegister = nullptr;
        }
    // Every emulated register keeps quantities with thousandths, sums as its decimal point is set. The
    // driver asks the register what it is as it connects, so the model is known without GetDeviceMetrics.
    if (FRegister) {
        {
            QMutexLocker lock(&FRegister->Lock());
            props.SetValue(D::PointPosition, FRegister->State().PointPosition);
        }
        props.SetValue(D::QuantityPointPosition, true);
        props.SetValue(D::UModel, FRegister->Profile().Model);
        props.SetValue(D::ModelIndex, ModelProfileIndex(FRegister->Profile()));
        props.SetValue(D::UDescription, FRegister->Profile().Description);
    }
    return FRegister.get();
}
