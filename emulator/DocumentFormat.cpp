/*
 * Works out a register's document format version. Chosen reads the setting from table 10 or table
 * 17, according to the model's layout parameter, and clamps the result. Current prefers the
 * version recorded with the last registration and falls back to Chosen.
 */
#include "DocumentFormat.h"

#include "EmulatedRegister.h"

#include <algorithm>

namespace {

// Model parameter 28: the newer table layout, which keeps the format in table 10.
constexpr int NewLayoutParam = 28;

} // namespace

int DocumentFormat::Chosen(TEmulatedRegister &device)
{
    bool newLayout = false;
    device.Profile().Params.value(NewLayoutParam).ToWordBool(newLayout);
    OleVariant value;
    qint32 version = 0;
    // A failed read leaves version 0, which the clamp then raises to V105.
    if (device.Tables().Read(newLayout ? 10 : 17, 1, newLayout ? 29 : 17, value) == 0)
        value.ToInteger(version);
    // std::clamp needs Profile().FormatVersion to be at least V105.
    return std::clamp(int(version), V105, device.Profile().FormatVersion);
}

int DocumentFormat::Current(TEmulatedRegister &device)
{
    const QList<TRegistration> &history = device.State().RegistrationHistory;
    if (!history.isEmpty() && history.last().FormatVersion != 0)
        return history.last().FormatVersion;
    return Chosen(device);
}
