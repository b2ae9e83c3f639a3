#include "Emulator.h"

#include "ComClassRegistry.h"
#include "EmulatedTarvin.h"
#include "MorvexLib_TLB.h"
#include "fmEmulatorProperties.h"

TEmulator &Emulator()
{
    // Never destroyed: controls freed during static destruction still reach it.
    static TEmulator *const emulator = new TEmulator;
    return *emulator;
}

void RegisterEmulatedTarvin()
{
    ComClassRegistry::RegisterClass(TTarvin::ControlData().ClassID, [] { return Emulator().CreateControl(); });
}

void TEmulator::SetPropertiesDialog(TPropertiesDialog dialog)
{
    QMutexLocker lock(&FDialogLock);
    FDialog = std::move(dialog);
}

TPropertiesDialog TEmulator::PropertiesDialog() const
{
    QMutexLocker lock(&FDialogLock);
    return FDialog ? FDialog : TPropertiesDialog(&ShowEmulatorProperties);
}

void TEmulator::Reset(const TModelProfile &profile)
{
    FScript.Clear();
    FWorld.Reset(profile);
    FRecorder.Clear();
    FRecorder.SetEnabled(true);
    FControlCount = 0;
    SetPropertiesDialog({});
}

std::shared_ptr<TEmulatedRegister> TEmulator::DefaultRegister() const
{
    TConnectionAddress serial;
    serial.ComNumber = 1;
    serial.BaudRate = 6;
    return FWorld.Find(serial);
}

std::shared_ptr<IDispatchControl> TEmulator::CreateControl()
{
    if (const auto failure = FScript.CreationFailure())
        throw EOleError(*failure, OleStatus::E_FAIL);
    return std::make_shared<TEmulatedTarvin>(*this, ++FControlCount);
}
