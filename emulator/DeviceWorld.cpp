#include "DeviceWorld.h"

TDeviceWorld::TDeviceWorld()
{
    Reset();
}

void TDeviceWorld::Reset(const TModelProfile &profile)
{
    TConnectionAddress serial;
    serial.ComNumber = 1;
    serial.BaudRate = 6;
    TConnectionAddress tcp;
    tcp.Kind = TConnectionAddress::TKind::Tcp;
    tcp.Host = QStringLiteral("127.0.0.1");
    tcp.TcpPort = 7778;
    TConnectionAddress tcpByName = tcp;
    tcpByName.Host = QStringLiteral("localhost");
    auto device = std::make_shared<TEmulatedRegister>(QStringLiteral("0000000000012345"),
                                                      QList<TConnectionAddress>{serial, tcp, tcpByName}, profile);
    QMutexLocker lock(&FLock);
    FRegisters = {std::move(device)};
}

void TDeviceWorld::Clear()
{
    QMutexLocker lock(&FLock);
    FRegisters.clear();
}

void TDeviceWorld::Add(std::shared_ptr<TEmulatedRegister> device)
{
    QMutexLocker lock(&FLock);
    FRegisters.push_back(std::move(device));
}

std::shared_ptr<TEmulatedRegister> TDeviceWorld::Find(const TConnectionAddress &address) const
{
    QMutexLocker lock(&FLock);
    for (const auto &device : FRegisters)
        if (device->ReachableAt(address))
            return device;
    return {};
}
