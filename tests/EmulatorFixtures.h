#pragma once

#include "Emulator.h"

// A register already registered with the tax service, for tests of what happens after that.
inline void MakeRegisterFiscal(TEmulatedRegister &device)
{
    TRegisterState &state = device.State();
    state.FNLifeState = TRegisterState::LifeFiscal;
    state.INN = QStringLiteral("7700000000");
    state.RegistrationNumber = QStringLiteral("0000000001045587");
    state.TaxType = 1;
    state.Registrations = 1;
}
