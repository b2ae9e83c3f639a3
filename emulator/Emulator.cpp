/*
 * Holds the one process-wide emulator and connects it to the programs: the register's saved file,
 * the driver's settings beside it, the model chosen by the environment, and the factory that makes
 * controls. UseSavedRegister picks the model, points the main register at its file before reading
 * it, loads driver.json from the same folder, and arranges for the stores to be let go when the
 * process ends. FSettingsLock guards TEmulator's dialog and driver version. Reset and UseModel end
 * every register's hold before they replace the world.
 */
#include "Emulator.h"

#include "ComClassRegistry.h"
#include "EmulatedTarvin.h"
#include "MessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "RegularFile.h"
#include "fmEmulatorProperties.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>

TEmulator &Emulator()
{
    // Never destroyed: controls freed during static destruction still reach it.
    static TEmulator *const emulator = new TEmulator;
    return *emulator;
}

QString DefaultRegisterStatePath()
{
    const QString model = ProgramsModel().Key;
    // Each model keeps a register of its own: a state is one model's.
    const QString name = model == DefaultModelProfile().Key ? QStringLiteral("register.json")
                                                            : QStringLiteral("register-%1.json").arg(model);
    // For a model keyed "fm" the file is register-fm.json in the Emulator folder under the shared
    // data location; the default model's file is register.json.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Kovrant/Tarvin/Emulator/") + name;
}

const TModelProfile &ProgramsModel()
{
    return ModelProfile(qEnvironmentVariable(EmulatorModelVariable));
}

namespace {

void EndHolds()
{
    Emulator().EndHolds();
}

// The stores closed as the program ends, their logs folded in: the application's end runs while Qt is
// whole; the process's end covers programs without one.
void EndHoldsAtExit()
{
    // The lambda runs only once, however often UseSavedRegister is called, so each hook is
    // installed a single time.
    static const bool installed = [] {
        qAddPostRoutine(EndHolds);
        return std::atexit(EndHolds) == 0;
    }();
    Q_UNUSED(installed);
}

// The driver's own settings (its logical devices) live beside the register's state, so the two move
// and go together.
void UseSavedDriverSettings(const QString &registerFile)
{
    // For a state at .../Emulator/register.json this reads .../Emulator/driver.json.
    const QString file = QFileInfo(registerFile).dir().filePath(QStringLiteral("driver.json"));
    QString problem;
    // On failure the message names the problem and the name SetAsideDamaged returns for the
    // damaged file.
    if (!Emulator().World().LogicalDevices.Load(file, problem))
        MessageBoxes().ShowError(nullptr, QStringLiteral("Логические устройства эмулятора не прочитаны (%1): %2\n"
                                                         "Файл сохранен как %3, список устройств пуст.")
                                              .arg(file, problem, SetAsideDamaged(file)));
}

} // namespace

void UseSavedRegister(const QString &path)
{
    const QString model = qEnvironmentVariable(EmulatorModelVariable);
    // An unset variable is no error; a set one that names no known model is reported, and the
    // default model runs instead.
    if (!model.isEmpty() && !IsModelProfileKey(model))
        MessageBoxes().ShowError(nullptr, QStringLiteral("Модель ККТ эмулятора \"%1\" неизвестна (%2): эмулируется \"%3\".")
                                              .arg(model, QLatin1String(EmulatorModelVariable), DefaultModelProfile().Key));
    // The model changes before the state path is set, because UseModel replaces the main register
    // with a fresh one.
    if (ProgramsModel().Key != Emulator().DefaultRegister()->Profile().Key)
        Emulator().UseModel(ProgramsModel());
    const QString file = path.isEmpty() ? DefaultRegisterStatePath() : path;
    const std::shared_ptr<TEmulatedRegister> device = Emulator().DefaultRegister();
    if (!device)
        return;
    // The folder is created first, so the state path points into a folder that exists even on the
    // first run.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The path is set before the state is read, so the read uses this file.
    device->SetStatePath(file);
    device->ReadSavedState();
    UseSavedDriverSettings(file);
    EndHoldsAtExit();
}

void RegisterEmulatedTarvin()
{
    ComClassRegistry::RegisterClass(TTarvin::ControlData().ClassID, [] { return Emulator().CreateControl(); });
}

void TEmulator::SetPropertiesDialog(TPropertiesDialog dialog)
{
    QMutexLocker lock(&FSettingsLock);
    FDialog = std::move(dialog);
}

TPropertiesDialog TEmulator::PropertiesDialog() const
{
    QMutexLocker lock(&FSettingsLock);
    // The dialog is copied out under the lock, so the caller runs it without holding
    // FSettingsLock; when none is set, the emulator's own dialog is used.
    return FDialog ? FDialog : TPropertiesDialog(&ShowEmulatorProperties);
}

void TEmulator::SetDriverVersion(int major, int minor, int release, int build)
{
    QMutexLocker lock(&FSettingsLock);
    FDriverVersion = {major, minor, release, build};
}

std::array<int, 4> TEmulator::DriverVersion() const
{
    QMutexLocker lock(&FSettingsLock);
    return FDriverVersion;
}

void TEmulator::SetPrintoutCopy(const TPrintoutCopySettings &settings)
{
    // FPrintoutCopy is a QPointer and reads null once the application has deleted the copy. A new
    // copy is made only when it is enabled and both a register and an application object exist,
    // and the application becomes its parent.
    delete FPrintoutCopy;
    FPrintoutSettings = settings;
    const std::shared_ptr<TEmulatedRegister> device = DefaultRegister();
    if (settings.Enabled && device && QCoreApplication::instance())
        FPrintoutCopy = new TPrintoutCopy(device, settings, QCoreApplication::instance());
}

void TEmulator::UseFor(TEmulatorUse use)
{
    // Each use sets both switches, so changing from Programs to Tests also turns timing off.
    FRecorder.SetEnabled(use == TEmulatorUse::Tests);
    SetTimedExchanges(use == TEmulatorUse::Programs);
}

void TEmulator::EndHolds()
{
    for (const std::shared_ptr<TEmulatedRegister> &device : FWorld.Registers())
        device->EndHold();
}

void TEmulator::Reset(const TModelProfile &profile)
{
    // As when the process ends: controls still alive hold nothing any more.
    EndHolds();
    // Holds end before the world is replaced, so the old registers let their stores go before new
    // ones exist.
    FScript.Clear();
    FWorld.Reset(profile);
    FRecorder.Clear();
    UseFor(TEmulatorUse::Tests);
    // The next control made is number 1.
    FControlCount = 0;
    QMutexLocker lock(&FSettingsLock);
    FDialog = {};
    FDriverVersion = DefaultDriverVersion;
    // The settings lock covers only the dialog and the version, so it is released before the
    // printout copy is replaced.
    lock.unlock();
    SetPrintoutCopy({});
}

void TEmulator::UseModel(const TModelProfile &profile)
{
    EndHolds();
    FWorld.Reset(profile);
}

std::shared_ptr<TEmulatedRegister> TEmulator::DefaultRegister() const
{
    return FWorld.MainRegister();
}

std::shared_ptr<IDispatchControl> TEmulator::CreateControl()
{
    // A scripted creation failure stays until Clear, because CreationFailure only reads it; every
    // creation fails meanwhile.
    if (const auto failure = FScript.CreationFailure())
        throw EOleError(*failure, OleStatus::E_FAIL);
    // Incrementing the atomic counter gives each control its own number, even when controls are
    // created on several threads.
    return std::make_shared<TEmulatedTarvin>(*this, ++FControlCount);
}
