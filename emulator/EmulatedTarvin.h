#pragma once

#include "DriverMemory.h"
#include "ExchangeTrace.h"
#include "MorvexLib_TLB.h"
#include "PropertyStore.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class TEmulator;

// One emulated driver control. Every member access is serialised by the control's lock, since
// page workers and the wizard's searches call controls from their own threads. A method the driver
// answers by itself runs from the driver's table (DriverContext.h); any other goes to the register,
// connecting on demand by the connection properties, and runs from the register's table
// (CommandContext.h), or is refused there.
class TEmulatedTarvin final : public IDispatchControl,
                              public ITarvin50,
                              public std::enable_shared_from_this<TEmulatedTarvin>
{
public:
    TEmulatedTarvin(TEmulator &emulator, int number);
    // A freed control lets go of the ports it locked, as the driver does when its object is released.
    ~TEmulatedTarvin() override;

    TOleStatus GetProperty(TDispId id, OleVariant &value) override;
    TOleStatus SetProperty(TDispId id, const OleVariant &value) override;
    std::shared_ptr<ITarvin50> QueryTarvin50() override;

    TOleStatus Invoke(TTarvinMethod method, qint32 &resultCode) override;
    TOleStatus InvokeWithArgument(TTarvinMethod method, const OleVariant &argument) override;

    int Number() const { return FNumber; }
    // How often the control was asked for ITarvin50.
    int InterfaceQueries() const { return FInterfaceQueries.load(); }

private:
    int Execute(TTarvinMethod method);
    int ShowProperties();
    int ShowTablesDlg();
    int RunCommand(TTarvinMethod method, TExchangeTrace &trace, QString &description);
    // Whom the command's password names: an operator of the passwords table, 0 for a password no row
    // holds, none for a command that carries no operator's password (CommandPasswords.h).
    std::optional<int> CommandOperator(TTarvinMethod method, TEmulatedRegister &device) const;
    void Finish(TTarvinMethod method, int code, const QString &description, const TExchangeTrace &trace);
    // How long the exchange takes on the control's link (TEmulator::SetTimedExchanges).
    int ExchangeTimeMs(const TExchangeTrace &trace) const;
    TExchangeTrace TraceOf(TTarvinMethod method, int code, const QByteArray &request = {},
                           const QByteArray &answer = {}) const;

    TEmulator &FEmulator;
    const int FNumber;
    std::atomic<int> FInterfaceQueries{0};
    std::mutex FLock;  // QMutex costs three times as much uncontended, on every property access
    TPropertyStore FProps;
    TDriverMemory FMemory;
};
