#pragma once

#include "CallRecorder.h"
#include "DeviceWorld.h"
#include "EmulatorScript.h"
#include "PrintoutCopy.h"

#include <QPointer>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

class IDispatchControl;

// The connection settings the emulated driver's own property dialog edits.
struct TEmulatorConnectionSettings
{
    int ConnectionType = 0;
    int ComNumber = 1;
    int BaudRate = 6;
    QString IPAddress;
    int TCPPort = 0;
    int Password = 0;
};

// Shows the property dialog over the settings; true when the user accepted them.
using TPropertiesDialog = std::function<bool(TEmulatorConnectionSettings &)>;

// Who runs the emulator. Tests: every call recorded, each exchange at once (the default, and what
// Reset gives back). The programs: nothing recorded, since a record kept for hours grows without end,
// and each exchange taking the time its bytes take at the link's bit rate, so speeds look real.
// Benchmarks: neither, so what is measured is the emulator's own work.
enum class TEmulatorUse { Tests, Programs, Benchmarks };

// The process-wide emulated driver: the registers that exist, the record of every call on its
// controls and what tests script. Lives until the process ends (controls may outlive any owner).
class TEmulator
{
public:
    TCallRecorder &Recorder() { return FRecorder; }
    TEmulatorScript &Script() { return FScript; }
    TDeviceWorld &World() { return FWorld; }

    // Records calls and times exchanges as the user needs (TEmulatorUse).
    void UseFor(TEmulatorUse use);
    // Each exchange with a register waits through Sleep for as long as its request and answer take
    // at the link's bit rate: 10 bits a byte, a millisecond at least (a TCP link's least).
    void SetTimedExchanges(bool timed) { FTimedExchanges.store(timed, std::memory_order_relaxed); }
    bool TimedExchanges() const { return FTimedExchanges.load(std::memory_order_relaxed); }

    // Replaces the emulator's own dialog (tests: a function that never blocks); empty restores it.
    void SetPropertiesDialog(TPropertiesDialog dialog);
    TPropertiesDialog PropertiesDialog() const;

    // The programs' register's copy of its printout (PrintoutCopy.h); off until set, and again after
    // Reset. On the main thread, with the application object made.
    void SetPrintoutCopy(const TPrintoutCopySettings &settings);
    TPrintoutCopySettings PrintoutCopy() const { return FPrintoutSettings; }

    // The driver version new controls report (DriverMajorVersion ... DriverVersion "a.b.c.d"), so a
    // test can show a program an older or newer driver.
    void SetDriverVersion(int major, int minor, int release, int build);
    std::array<int, 4> DriverVersion() const;

    // Every register's store let go, as when the program ends (TEmulatedRegister::EndHold).
    void EndHolds();
    // A private, fresh emulator for a test: the default computer's ports and registers (the model's),
    // nothing recorded or scripted, in use for tests, the emulator's own dialog, driver 4.15.0.620,
    // controls numbered from 1 again. The registers it replaces are let go first, as when
    // a process ends.
    void Reset(const TModelProfile &profile = DefaultModelProfile());
    // The programs' register becomes a fresh one of this model, all else kept (before its state loads).
    void UseModel(const TModelProfile &profile);
    // The programs' register: the one the default connection settings reach until it is moved.
    std::shared_ptr<TEmulatedRegister> DefaultRegister() const;

    // A new control; raises EOleError when a test scripted its creation to fail.
    std::shared_ptr<IDispatchControl> CreateControl();

private:
    static constexpr std::array<int, 4> DefaultDriverVersion{4, 15, 0, 620};

    TCallRecorder FRecorder;
    TEmulatorScript FScript;
    TDeviceWorld FWorld;
    std::atomic<int> FControlCount{0};
    std::atomic<bool> FTimedExchanges{false};
    mutable QMutex FSettingsLock;
    TPropertiesDialog FDialog;
    std::array<int, 4> FDriverVersion = DefaultDriverVersion;
    TPrintoutCopySettings FPrintoutSettings;
    QPointer<TPrintoutCopy> FPrintoutCopy;  // owned by the application: sockets go before Qt does
};

TEmulator &Emulator();

// The programs' register keeps its state in the user's data folder between runs (its store beside
// `path`, TRegisterStore), so a register fiscalized in one program is fiscalized in the other. One
// program at a time reaches it, as one program at a time opens a port (TEmulatedRegister::LinkOpened);
// each reads the state again as it takes the register over. A damaged state is reported, kept aside
// and replaced by a fresh register; one that cannot be read is reported and left alone, and the
// register is unavailable until it can. The process lets the stores go as it exits normally.
// The emulated driver's own settings, its logical devices, are kept beside it in "driver.json".
void UseSavedRegister(const QString &path = QString());
QString DefaultRegisterStatePath();
// The model the programs emulate: the one this environment variable names ("fs-net", "fs-new", "fs-old",
// "fm"), the default one when it is unset or names none.
inline constexpr char EmulatorModelVariable[] = "TARVIN_EMULATOR_MODEL";
const TModelProfile &ProgramsModel();

// The programs' registers announce their network addresses (RegisterAnnouncer.h) to the wizard's
// listener on this computer. One announcer, made on the first call and living as long as the process;
// called before the application object exists, it starts as that object is made. Tests never start it.
void StartRegisterAnnouncer();

// Makes the emulated register the control that TTarvin creates.
void RegisterEmulatedTarvin();
