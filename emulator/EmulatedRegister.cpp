#include "EmulatedRegister.h"

#include <algorithm>

bool TConnectionAddress::Matches(const TConnectionAddress &other) const
{
    if (Kind != other.Kind)
        return false;
    if (Kind == TKind::Serial)
        return ComNumber == other.ComNumber && BaudRate == other.BaudRate;
    return TcpPort == other.TcpPort && Host.compare(other.Host, Qt::CaseInsensitive) == 0;
}

TEmulatedRegister::TEmulatedRegister(QString serialNumber, QList<TConnectionAddress> addresses,
                                     const TModelProfile &profile)
    : FSerialNumber(std::move(serialNumber)), FAddresses(std::move(addresses)), FProfile(&profile), FTables(profile)
{
}

bool TEmulatedRegister::ReachableAt(const TConnectionAddress &address) const
{
    return std::any_of(FAddresses.cbegin(), FAddresses.cend(),
                       [&](const TConnectionAddress &own) { return own.Matches(address); });
}
