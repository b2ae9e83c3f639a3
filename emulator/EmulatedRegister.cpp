#include "EmulatedRegister.h"

#include "Clock.h"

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
    FState.ModelKey = profile.Key;
    FState.FNExpiry = ::Now().date().addMonths(36);
}

bool TEmulatedRegister::ReachableAt(const TConnectionAddress &address) const
{
    return std::any_of(FAddresses.cbegin(), FAddresses.cend(),
                       [&](const TConnectionAddress &own) { return own.Matches(address); });
}

Currency TOpenReceipt::Total() const
{
    Currency total;
    for (const TReceiptItem &item : Items)
        total.Value += item.Summ.Value;
    return total;
}

void TEmulatedRegister::PrintDocument(const QList<TPaperLine> &lines)
{
    BeginPrintout();
    for (const TPaperLine &line : lines)
        FTape.Append(line);
    EndPrintout();
}

QDateTime TEmulatedRegister::Now() const
{
    return ::Now().addMSecs(FState.ClockOffsetMs);
}

bool TEmulatedRegister::Save(QString *problem)
{
    return FFiles.Save(FState, FTables, problem);
}

bool TEmulatedRegister::Load(const QString &path, QString &problem)
{
    if (!FFiles.Load(path, FState, FTables, problem))
        return false;
    // The storage keeps no document unfinished across a restart: none is open, so the register's mode
    // and the storage's current document agree that whatever was begun was cancelled.
    FReceipt = TOpenReceipt{};
    FDocument = TFiscalDocument{};
    FLastDocument = TFiscalDocument{};
    FLastPrintout.clear();
    return true;
}
