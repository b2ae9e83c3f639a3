/*
 * Works out from the emulated register's tables and model profile which format version its
 * documents follow and what its tables hold for them. Chosen reads the version from the table the
 * model's layout puts it in, Current prefers the version of the last registration, and Settings
 * reads texts from the storage table and masks from table 17. A failed read leaves a text empty
 * and a number 0.
 */
#include "DocumentFormat.h"

#include "EmulatedRegister.h"

#include <algorithm>

namespace {

// Model parameter 28: the newer table layout, which keeps the format in table 10.
constexpr int NewLayoutParam = 28;

// Model parameter 72: the number of the storage's table.
constexpr int StorageTableParam = 72;

QString Text(TEmulatedRegister &device, int table, int field)
{
    OleVariant value;
    QString text;
    // A table number of 0 means the model names no storage table, so the field reads as empty.
    if (table > 0 && device.Tables().Read(table, 1, field, value) == 0)
        value.ToWideString(text);
    return text.trimmed();
}

quint32 Mask(TEmulatedRegister &device, int table, int field)
{
    OleVariant value;
    qint32 mask = 0;
    // A failed read or conversion leaves the mask at 0.
    if (device.Tables().Read(table, 1, field, value) == 0)
        value.ToInteger(mask);
    return quint32(mask);
}

} // namespace

int DocumentFormat::Chosen(TEmulatedRegister &device)
{
    bool newLayout = false;
    device.Profile().Params.value(NewLayoutParam).ToWordBool(newLayout);
    OleVariant value;
    qint32 version = 0;
    if (device.Tables().Read(newLayout ? 10 : 17, 1, newLayout ? 29 : 17, value) == 0)
        value.ToInteger(version);
    // An unset or unreadable field (0) becomes 1.05; a 4 on firmware that makes at most 3 gives 3.
    // std::clamp needs the profile's FormatVersion to be at least V105.
    return std::clamp(int(version), V105, device.Profile().FormatVersion);
}

int DocumentFormat::Current(TEmulatedRegister &device)
{
    const QList<TRegistration> &history = device.State().RegistrationHistory;
    // A FormatVersion of 0 marks a registration kept before the version was recorded, so it falls
    // back to the chosen one.
    if (!history.isEmpty() && history.last().FormatVersion != 0)
        return history.last().FormatVersion;
    return Chosen(device);
}

DocumentFormat::TSettings DocumentFormat::Settings(TEmulatedRegister &device)
{
    qint32 table = 0;
    // The storage table's number comes from the model; if it stays 0, Text returns empty for every
    // field.
    device.Profile().Params.value(StorageTableParam).ToInteger(table);
    TSettings settings;
    settings.User = Text(device, table, 7);
    settings.Cashier = Text(device, table, 8);
    settings.Address = Text(device, table, 9);
    settings.OfdName = Text(device, table, 10);
    settings.OfdInn = Text(device, table, 12);
    settings.TaxSite = Text(device, table, 13);
    settings.Place = Text(device, table, 14);
    settings.SenderEmail = Text(device, table, 15);
    settings.Printed = Mask(device, 17, 12);
    settings.Minimized = Mask(device, 17, 28);
    return settings;
}
