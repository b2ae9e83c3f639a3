#include "EmulatedRegister.h"

#include "Clock.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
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

QDateTime TEmulatedRegister::Now() const
{
    return ::Now().addMSecs(FState.ClockOffsetMs);
}

bool TEmulatedRegister::Save(QString *problem) const
{
    if (FStatePath.isEmpty())
        return true;
    QSaveFile file(FStatePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(FState.ToJson()).toJson()) < 0 || !file.commit()) {
        if (problem)
            *problem = file.errorString();
        return false;
    }
    return true;
}

bool TEmulatedRegister::Load(const QString &path, QString &problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        problem = error.errorString();
        return false;
    }
    TRegisterState state;
    if (!document.isObject() || !TRegisterState::FromJson(document.object(), state) || state.ModelKey != FProfile->Key) {
        problem = QStringLiteral("not the state of this register");
        return false;
    }
    FState = state;
    return true;
}
