#include "RegisterLink.h"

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
    if (const auto address = Address(props))
        FRegister = world.Find(*address);
    // Every emulated register keeps sums with kopecks and quantities with thousandths.
    if (FRegister) {
        props.SetValue(D::PointPosition, true);
        props.SetValue(D::QuantityPointPosition, true);
    }
    return FRegister.get();
}
