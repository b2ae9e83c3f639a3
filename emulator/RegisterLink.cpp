#include "RegisterLink.h"

#include "Clock.h"

#include <algorithm>

namespace {

namespace D = TarvinDispId;

std::optional<TConnectionAddress> Address(const TPropertyStore &props)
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

} // namespace

TEmulatedRegister *TRegisterLink::Open(TPropertyStore &props, const TDeviceWorld &world)
{
    if (FRegister)
        return FRegister.get();
    const auto address = Address(props);
    if (address && address->Kind == TConnectionAddress::TKind::Serial) {
        world.PassGate(address->ComNumber, address->BaudRate);
        FRegister = world.Find(*address);
        // A silent port is known only once the wait for an answer runs out: a tenth of Timeout, short
        // enough for a search of every port, long enough that the search's workers overlap in it.
        if (!FRegister)
            Sleep(std::max(0, props.Int(D::Timeout) / 10));
    } else if (address) {
        // A TCP connection to nobody is refused at once.
        FRegister = world.Find(*address);
    }
    // Every emulated register keeps sums with kopecks and quantities with thousandths. The driver asks
    // the register what it is as it connects, so the model is known without GetDeviceMetrics.
    if (FRegister) {
        props.SetValue(D::PointPosition, true);
        props.SetValue(D::QuantityPointPosition, true);
        props.SetValue(D::UModel, FRegister->Profile().Model);
        props.SetValue(D::ModelIndex, ModelProfileIndex(FRegister->Profile()));
        props.SetValue(D::UDescription, FRegister->Profile().Description);
    }
    return FRegister.get();
}
