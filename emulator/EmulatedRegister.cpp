/*
 * Models one emulated register: its state, tables, network settings and the addresses it answers
 * on, the last guarded by FAddressLock. FLock guards the link count and the hold on the saved
 * state. The first open link takes the hold through Hold, which may load a newer saved state and
 * call Restarted, and the last closed link lets it go. After a command, Keep commits the state; if
 * the commit fails, Undo brings back what Before captured. StartAfresh returns to the snapshot
 * taken at the end of construction.
 */
#include "EmulatedRegister.h"

#include "Clock.h"
#include "FileTroubles.h"
#include "ResultCodes.h"
#include "SaleNotification.h"

#include <algorithm>
#include <utility>

namespace {

bool IsNetworkLink(int interface)
{
    // These links may have their port kept in FNetwork's tables rather than in their own exchange
    // parameters.
    return interface == Interface::WiFi || interface == Interface::TcpSocket;
}

// The register's first storage, numbered after the register's factory number: no two registers of the
// computer share a storage, which the driver's receipt database finds by its number.
QString FirstStorageSerial(const QString &factoryNumber)
{
    // Takes the last eight characters of the factory number, padded on the left with zeros: "123"
    // becomes "00000123" after the prefix.
    return QStringLiteral("99990789") + factoryNumber.right(8).rightJustified(8, QLatin1Char('0'));
}

} // namespace

bool TConnectionAddress::Matches(const TConnectionAddress &other) const
{
    // Serial addresses match by port number and baud rate; TCP addresses match by port and by
    // host, ignoring case.
    if (Kind != other.Kind)
        return false;
    if (Kind == TKind::Serial)
        return ComNumber == other.ComNumber && BaudRate == other.BaudRate;
    return TcpPort == other.TcpPort && Host.compare(other.Host, Qt::CaseInsensitive) == 0;
}

TEmulatedRegister::TEmulatedRegister(QString serialNumber, QList<TConnectionAddress> addresses,
                                     const TModelProfile &profile)
    : FSerialNumber(std::move(serialNumber)), FAddresses(std::move(addresses)), FProfile(&profile), FTables(profile),
      FNetwork(profile), FFreshTables(profile)
{
    FSoftVersion = profile.SoftVersion;
    FState.ModelKey = profile.Key;
    FState.FNSerial = FirstStorageSerial(FSerialNumber);
    FState.FNExpiry = ::Now().date().addMonths(36);
    SeedSaleNotifications(FState, profile.SeededNotifications, Now());
    for (int code : profile.Interfaces) {
        TExchangeParams params;
        // Without a kept network, a network link starts with a default TCP port in its own
        // parameters.
        if (IsNetworkLink(code) && !FNetwork.Kept())
            params.TcpPort = 7778;
        FState.Interfaces.insert(code, params);
    }
    // Its first serial address is where its RS-232 link is plugged, its first TCP address's port its TCP
    // socket's.
    bool serial = false;
    bool tcp = false;
    for (const TConnectionAddress &address : FAddresses) {
        // std::exchange sets the flag and returns its old value, so only the first serial address
        // applies. The same holds for the first TCP address below.
        if (address.Kind == TConnectionAddress::TKind::Serial && !std::exchange(serial, true)) {
            FState.ComNumber = address.ComNumber;
            if (FState.Interfaces.contains(Interface::Rs232))
                FState.Interfaces[Interface::Rs232].BaudRate = address.BaudRate;
        } else if (address.Kind == TConnectionAddress::TKind::Tcp && !std::exchange(tcp, true)) {
            // The first TCP address sets the listening port: in the network tables when they keep
            // it, otherwise in the TcpSocket interface.
            if (FNetwork.Kept())
                FNetwork.SetPort(FTables, address.TcpPort);
            else if (FState.Interfaces.contains(Interface::TcpSocket))
                FState.Interfaces[Interface::TcpSocket].TcpPort = address.TcpPort;
        }
    }
    // StartAfresh returns the register to these copies.
    FFreshState = FState;
    FFreshTables = FTables;
}

QList<TConnectionAddress> TEmulatedRegister::Addresses() const
{
    // Returned as a copy under the lock, since StartNetwork, MoveSerial and FollowLinks change the
    // list.
    QMutexLocker lock(&FAddressLock);
    return FAddresses;
}

bool TEmulatedRegister::ReachableAt(const TConnectionAddress &address) const
{
    QMutexLocker lock(&FAddressLock);
    return std::any_of(FAddresses.cbegin(), FAddresses.cend(),
                       [&](const TConnectionAddress &own) { return own.Matches(address); });
}

std::optional<TExchangeParams> TEmulatedRegister::ExchangeParams(int interface) const
{
    const auto found = FState.Interfaces.constFind(interface);
    if (found == FState.Interfaces.cend())
        return std::nullopt;
    TExchangeParams params = *found;
    // With a kept network, the port comes from the tables; the interface's own port is kept at 0
    // (see SetExchangeParams).
    if (FNetwork.Kept() && IsNetworkLink(interface))
        params.TcpPort = FNetwork.Port(FTables);
    return params;
}

void TEmulatedRegister::SetExchangeParams(int interface, const TExchangeParams &params)
{
    if (!FState.Interfaces.contains(interface))
        return;
    // Taken before the change, so FollowLinks can move the addresses still on the old port.
    const int tcpPortBefore = ListeningPort();
    TExchangeParams kept = params;
    if (FNetwork.Kept() && IsNetworkLink(interface)) {
        FNetwork.SetPort(FTables, params.TcpPort);
        // The tables now hold the port, so the interface's copy is zeroed and only one value stays
        // in force.
        kept.TcpPort = 0;
    }
    FState.Interfaces[interface] = kept;
    FollowLinks(tcpPortBefore);
}

int TEmulatedRegister::ListeningPort() const
{
    return FNetwork.Kept() ? FNetwork.Port(FTables) : FState.Interfaces.value(Interface::TcpSocket).TcpPort;
}

int TEmulatedRegister::LinkOpened()
{
    QMutexLocker lock(&FLock);
    // Only the first link takes the hold, and only when a state path is set. A failed hold returns
    // its code without counting the link.
    if (FLinks == 0 && !FStore.StatePath().isEmpty())
        if (const int code = Hold())
            return code;
    ++FLinks;
    return 0;
}

void TEmulatedRegister::LinkClosed()
{
    QMutexLocker lock(&FLock);
    // Only the last link to close lets go. A pending network change restarts the network only
    // then, when nobody is linked.
    if (--FLinks > 0)
        return;
    FStore.LetGo();
    if (FNetwork.Pending())
        Restart();
}

void TEmulatedRegister::EndHold()
{
    QMutexLocker lock(&FLock);
    FStore.LetGo();
}

bool TEmulatedRegister::HeldElsewhere()
{
    QMutexLocker lock(&FLock);
    // True only when a path is set, this object does not hold it, and the store reports another
    // holder.
    return !FStore.StatePath().isEmpty() && !FStore.Held() && FStore.HeldElsewhere();
}

void TEmulatedRegister::Restart()
{
    StartNetwork(TRegisterNetwork::TLease::Sought);
}

void TEmulatedRegister::StartNetwork(TRegisterNetwork::TLease lease)
{
    if (!FNetwork.Kept())
        return;
    const QString host = FNetwork.Start(FTables, lease);
    const int port = FNetwork.Port(FTables);
    QList<TConnectionAddress> tcp;
    if (!host.isEmpty())
        tcp << TConnectionAddress{TConnectionAddress::TKind::Tcp, 0, 0, host, port};
    // The computer's own name for its own network.
    if (host == QStringLiteral("127.0.0.1"))
        tcp << TConnectionAddress{TConnectionAddress::TKind::Tcp, 0, 0, QStringLiteral("localhost"), port};
    QMutexLocker lock(&FAddressLock);
    FAddresses.removeIf([](const TConnectionAddress &address) { return address.Kind == TConnectionAddress::TKind::Tcp; });
    FAddresses << tcp;
}

int TEmulatedRegister::OperatorOf(quint32 password)
{
    constexpr int PasswordTable = 2;
    const TTableDef *table = FTables.Table(PasswordTable);
    // A model without passwords (a test's own, or its table left without rows) has only its own operator.
    if (!table || table->Rows == 0)
        return FState.OperatorNumber;
    // Field 1 of each row is compared with the password, and the first matching row's number is
    // the operator. If no row matches, the result is 0.
    for (int row = 1; row <= table->Rows; ++row) {
        OleVariant value;
        double number = -1;
        if (FTables.Read(PasswordTable, row, 1, value) == 0 && !value.ToDouble(number).Failed()
            && number == double(password))
            return row;
    }
    return 0;
}

int TEmulatedRegister::ReadField(int table, int row, int field, OleVariant &value)
{
    // The network part sees each read before the field is read.
    FNetwork.Reading(FTables, table, row, field);
    return FTables.Read(table, row, field, value);
}

int TEmulatedRegister::WriteField(int table, int row, int field, const OleVariant &value)
{
    const int code = FTables.Write(table, row, field, value);
    // Only a write that succeeded is passed on to the network part.
    if (code == 0)
        FNetwork.Written(table);
    return code;
}

void TEmulatedRegister::InitTables()
{
    FTables.Reset();
    FNetwork.Reset();
    // Done after the reset, so the storage table shows the state's factory number again.
    ShowFactoryNumber();
}

void TEmulatedRegister::ShowFactoryNumber()
{
    if (const int table = FTables.StorageTable())
        FTables.Write(table, 1, 1, OleVariant(FState.SerialNumber));
}

void TEmulatedRegister::MoveSerial(int comNumber, int baudRate)
{
    FState.ComNumber = comNumber;
    if (FState.Interfaces.contains(Interface::Rs232))
        FState.Interfaces[Interface::Rs232].BaudRate = baudRate;
    {
        QMutexLocker lock(&FAddressLock);
        // A serial address is added only when none exists. FollowLinks then moves every serial
        // address to the new port and baud rate.
        const bool serial = std::any_of(FAddresses.cbegin(), FAddresses.cend(), [](const TConnectionAddress &a) {
            return a.Kind == TConnectionAddress::TKind::Serial;
        });
        if (!serial)
            FAddresses.append(TConnectionAddress{TConnectionAddress::TKind::Serial, comNumber, baudRate, {}, 0});
    }
    // Passing the current listening port as the old one leaves the TCP addresses where they are.
    FollowLinks(ListeningPort());
}

void TEmulatedRegister::FollowLinks(int tcpPortBefore)
{
    const int baudRate = FState.Interfaces.value(Interface::Rs232).BaudRate;
    const bool listens = FNetwork.Kept() || FState.Interfaces.contains(Interface::TcpSocket);
    const int tcpPort = ListeningPort();
    QMutexLocker lock(&FAddressLock);
    // Serial addresses follow the state. TCP addresses follow the port only if they were on the
    // old one: with 5000 before and 6000 now, addresses at 5000 move to 6000 and the others stay.
    for (TConnectionAddress &address : FAddresses) {
        if (address.Kind == TConnectionAddress::TKind::Serial) {
            address.ComNumber = FState.ComNumber;
            address.BaudRate = baudRate;
        } else if (listens && address.TcpPort == tcpPortBefore) {
            address.TcpPort = tcpPort;
        }
    }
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
    // The begin and end calls bracket the lines, so they count as a single printout.
    BeginPrintout();
    for (const TPaperLine &line : lines)
        FTape.Append(line);
    EndPrintout();
}

bool TEmulatedRegister::TestRunning() const
{
    return FTestRunEnd && GetTickCount() < *FTestRunEnd;
}

QDateTime TEmulatedRegister::Now() const
{
    // The register's clock is the computer's clock plus the offset it was set to.
    return ::Now().addMSecs(FState.ClockOffsetMs);
}

void TEmulatedRegister::SetOperatorLinkCut(bool cut)
{
    // The catch-up runs on both sides of the change: once under the old setting and once under the
    // new one.
    CatchUpOperatorExchange();
    FState.OperatorLinkCut = cut;
    CatchUpOperatorExchange();
}

namespace {

// The next storage's number: the old one plus one, as wide.
QString NextStorageSerial(const QString &serial)
{
    bool ok = false;
    const qulonglong number = serial.toULongLong(&ok);
    // Keeps the width: "0041" becomes "0042". A serial that is not a number gives a fixed serial
    // instead.
    return ok ? QStringLiteral("%1").arg(number + 1, serial.size(), 10, QLatin1Char('0')) : QStringLiteral("9999078900000001");
}

} // namespace

void TEmulatedRegister::ReplaceStorage()
{
    // Only the register-side fields carry over; the others take TRegisterState's defaults.
    TRegisterState fresh;
    fresh.ModelKey = FState.ModelKey;
    fresh.SerialNumber = FState.SerialNumber;
    fresh.ClockOffsetMs = FState.ClockOffsetMs;
    fresh.OperatorNumber = FState.OperatorNumber;
    fresh.ComNumber = FState.ComNumber;
    fresh.Interfaces = FState.Interfaces;
    fresh.OperatorLinkCut = FState.OperatorLinkCut;
    fresh.CashRegisters = FState.CashRegisters;
    fresh.OperationRegisters = FState.OperationRegisters;
    std::copy(std::begin(FState.NonClearable), std::end(FState.NonClearable), std::begin(fresh.NonClearable));
    fresh.ZReportBuffer = FState.ZReportBuffer;
    fresh.DocumentCounter = FState.DocumentCounter;
    fresh.Wares = FState.Wares;
    fresh.UserFont = FState.UserFont;
    fresh.FNSerial = NextStorageSerial(FState.FNSerial);
    fresh.FNExpiry = Now().date().addMonths(36);
    FState = fresh;
    FDocument = TFiscalDocument();
    FReceipt = TOpenReceipt();
    FMarking = TMarkingSession();
    FNonFiscalDocument = 0;
    // The storage's table shows the storage in it, registered with nothing yet.
    if (const int table = FTables.StorageTable()) {
        FTables.Write(table, 1, 2, OleVariant(QString()));
        FTables.Write(table, 1, 3, OleVariant(QString()));
        FTables.Write(table, 1, 4, OleVariant(fresh.FNSerial));
    }
}

TEmulatedRegister::~TEmulatedRegister()
{
    FStore.LetGo();
}

void TEmulatedRegister::SetStatePath(const QString &path)
{
    QMutexLocker lock(&FLock);
    FStore.SetStatePath(path);
    // Links open: held as every link holds it.
    if (FLinks > 0 && !path.isEmpty())
        Hold();
}

void TEmulatedRegister::ReadSavedState()
{
    QMutexLocker lock(&FLock);
    // With links open, the hold is already in place. Without a path there is nothing to read.
    if (FStore.StatePath().isEmpty() || FLinks > 0)
        return;
    // A hold that succeeds means no other program holds the state, so it is let go at once, and
    // the next link reads it. Any failure other than PortBusy ends here as well.
    if (Hold() != ResultCode::PortBusy) {
        FStore.LetGo();
        return;
    }
    // Another program holds it: a look, so the register answers where it was left. What is read so is
    // read again when this program takes the hold.
    const int tcpPortBefore = ListeningPort();
    QString problem;
    const TStoreRead found = FStore.Read(FStore.StatePath(), FState, FTables, problem);
    if (found == TStoreRead::Read)
        Restarted(tcpPortBefore);
    else if (found == TStoreRead::Unreadable || found == TStoreRead::NoRoom)
        ReportUnreadable(found, problem);
    if (FLookedWithoutHold)
        FLookedWithoutHold();
}

int TEmulatedRegister::Hold()
{
    const QString path = FStore.StatePath();
    const int tcpPortBefore = ListeningPort();
    TStoreRead found = TStoreRead::Unchanged;
    QString problem;
    const int code = FStore.Take(FState, FTables, found, problem);
    // A hold that cannot be taken is reported against the file beside the state path.
    if (code == ResultCode::PortUnavailable)
        FileTroubles::Report(TRegisterHold::PathBeside(path),
                             QStringLiteral("Состояние эмулятора ККТ недоступно: файл %1 не создается (%2).")
                                 .arg(TRegisterHold::PathBeside(path), problem));
    if (code != 0)
        return code;
    switch (found) {
    case TStoreRead::Unchanged:
        break;
    case TStoreRead::Missing:
        // Nothing saved: the register as it is, kept from its first change on; but one read from a store
        // that is gone since starts afresh, as the next start would.
        if (FState.Archive.Source())
            StartAfresh();
        break;
    case TStoreRead::Read:
        Restarted(tcpPortBefore);
        break;
    case TStoreRead::Unreadable:
    case TStoreRead::NoRoom:
        // The hold is let go, and the register stays unavailable until the state reads.
        ReportUnreadable(found, problem);
        FStore.LetGo();
        return ResultCode::PortUnavailable;
    case TStoreRead::Damaged: {
        QStringList kept;
        QString file;
        QString reason;
        // The damaged files are set aside before starting afresh. If they cannot be moved, nothing
        // is overwritten and the register stays unavailable.
        if (!FStore.SetAside(kept, file, reason)) {
            FileTroubles::Report(path, QStringLiteral("Состояние эмулятора ККТ не прочитано (%1): %2\n"
                                                      "Файл %3 не удается сохранить под другим именем (%4). "
                                                      "Файлы оставлены как есть; ККТ недоступна.")
                                           .arg(FStore.ReadFrom(), problem, file, reason));
            FStore.LetGo();
            return ResultCode::PortUnavailable;
        }
        StartAfresh();
        const QString keptText = kept.size() == 1 ? QStringLiteral("Файл сохранен как %1").arg(kept.first())
                                                  : QStringLiteral("Файлы сохранены как %1").arg(kept.join(QStringLiteral(", ")));
        // Not once per file: each damaged state set aside is a new one, and so is the next damage a read
        // of its documents meets.
        FileTroubles::Mended(path);
        FileTroubles::Mended(TRegisterStore::DatabasePath(path));
        FileTroubles::Report(path, QStringLiteral("Состояние эмулятора ККТ не прочитано (%1): %2\n"
                                                  "%3, ККТ начинает с чистого состояния.")
                                       .arg(FStore.ReadFrom(), problem, keptText));
        FileTroubles::Mended(path);
        return 0;
    }
    }
    // Taken well, with something the user should know of it.
    if (!problem.isEmpty())
        FileTroubles::Report(path, problem);
    FileTroubles::Mended(path);
    return 0;
}

void TEmulatedRegister::ReportUnreadable(TStoreRead found, const QString &problem)
{
    const QString path = FStore.StatePath();
    FileTroubles::Report(path, found == TStoreRead::NoRoom
                                   ? QStringLiteral("Состояние эмулятора ККТ не читается (%1): на диске нет места: %2\n"
                                                    "Файлы оставлены как есть; ККТ недоступна, пока на диске не "
                                                    "освободится место.")
                                         .arg(FStore.ReadFrom(), problem)
                                   : QStringLiteral("Состояние эмулятора ККТ не читается (%1): %2\n"
                                                    "Файлы оставлены как есть; ККТ недоступна, пока файл не станет "
                                                    "читаемым.")
                                         .arg(FStore.ReadFrom(), problem));
}

void TEmulatedRegister::StartAfresh()
{
    // Taken before the tables are replaced, so the addresses follow the fresh port.
    const int tcpPortBefore = ListeningPort();
    FState = FFreshState;
    FTables = FFreshTables;
    FollowLinks(tcpPortBefore);
    FReceipt = TOpenReceipt{};
    FMarking = TMarkingSession{};
    FDocument = TFiscalDocument{};
    FNonFiscalDocument = 0;
}

bool TEmulatedRegister::Save(QString *problem)
{
    // With no state path, there is nothing to write, and the save counts as done.
    if (FStore.StatePath().isEmpty())
        return true;
    const bool held = FStore.Held();
    // A save without a hold takes one for the commit and lets it go afterwards; a failed hold is
    // given as its result code's text.
    if (!held)
        if (const int code = Hold()) {
            if (problem)
                *problem = ResultCodeText(code);
            return false;
        }
    QString reason;
    const bool saved = FStore.Commit(FState, FTables, reason);
    if (!saved) {
        reason = QStringLiteral("Состояние эмулятора ККТ не сохраняется в %1: %2")
                     .arg(TRegisterStore::DatabasePath(FStore.StatePath()), reason);
        FileTroubles::Report(FStore.StatePath(), reason);
        if (problem)
            *problem = reason;
    }
    if (!held)
        FStore.LetGo();
    return saved;
}

std::optional<TEmulatedRegister::TBefore> TEmulatedRegister::Before() const
{
    // Without a state path, nothing is captured, and Keep then does nothing.
    if (FStore.StatePath().isEmpty())
        return std::nullopt;
    return TBefore{FState,    FTables,            FNetwork,       Addresses(),   FReceipt, FDocument,
                   FLastDocument, FMarking, FNonFiscalDocument, FPrintoutStart, FLastPrintout};
}

bool TEmulatedRegister::Keep(const std::optional<TBefore> &before, QString &problem)
{
    if (FStore.StatePath().isEmpty() || !before)
        return true;
    QString reason = ResultCodeText(ResultCode::PortUnavailable);
    // A commit is tried only while the hold is in place; otherwise the reason stays the
    // PortUnavailable text.
    if (FStore.Held() && FStore.Commit(FState, FTables, reason)) {
        FileTroubles::Mended(FStore.StatePath());
        return true;
    }
    problem = QStringLiteral("Состояние ККТ не сохранено в %1: %2").arg(TRegisterStore::DatabasePath(FStore.StatePath()), reason);
    FileTroubles::Report(FStore.StatePath(), problem);
    // Nothing of the command stays: the store kept none of it.
    Undo(*before);
    return false;
}

void TEmulatedRegister::Undo(const TBefore &before)
{
    FState = before.State;
    FTables = before.Tables;
    FNetwork = before.Network;
    {
        QMutexLocker lock(&FAddressLock);
        // Addresses are put back under their own lock, like every other change to them.
        FAddresses = before.Addresses;
    }
    FReceipt = before.Receipt;
    FDocument = before.Document;
    FLastDocument = before.LastDocument;
    FMarking = before.Marking;
    FNonFiscalDocument = before.NonFiscalDocument;
    FPrintoutStart = before.PrintoutStart;
    FLastPrintout = before.LastPrintout;
    FTape.Drop();
}

bool TEmulatedRegister::Load(const QString &path, QString &problem)
{
    QMutexLocker lock(&FLock);
    const int tcpPortBefore = ListeningPort();
    // Any outcome other than a successful read fails, and an empty problem becomes a note that
    // nothing was saved.
    if (FStore.Read(path, FState, FTables, problem) != TStoreRead::Read) {
        if (problem.isEmpty())
            problem = QStringLiteral("в %1 ничего не сохранено").arg(path);
        return false;
    }
    Restarted(tcpPortBefore);
    return true;
}

void TEmulatedRegister::Restarted(int tcpPortBefore)
{
    if (FNetwork.Kept()) {
        // A state saved while each network link kept a port of its own: the TCP socket's was the one
        // it listened on.
        if (const int saved = FState.Interfaces.value(Interface::TcpSocket).TcpPort)
            FNetwork.SetPort(FTables, saved);
        for (const int link : {Interface::WiFi, Interface::TcpSocket})
            if (FState.Interfaces.contains(link))
                FState.Interfaces[link].TcpPort = 0;
    }
    // The storage's table shows the number this state has programmed, whatever tables came with it.
    ShowFactoryNumber();
    FollowLinks(tcpPortBefore);
    // Started with the Held lease, where Restart uses Sought.
    StartNetwork(TRegisterNetwork::TLease::Held);
    // The storage keeps no document unfinished across a restart: none is open, so the register's mode
    // and the storage's current document agree that whatever was begun was cancelled.
    FReceipt = TOpenReceipt{};
    FMarking = TMarkingSession{};
    FDocument = TFiscalDocument{};
    FNonFiscalDocument = 0;
    // The timed test run and full report end with the restart.
    FTestRunEnd.reset();
    FFullReportEnd.reset();
    FLastDocument = TFiscalDocument{};
    FLastPrintout.clear();
    FKeyUpdate = TKeyUpdate{};
}
