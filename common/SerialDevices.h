#pragma once

#include <QList>
#include <QString>
#include <optional>

// A device of the system's "Ports" class as the system lists it: either string may be unreadable.
struct TSerialDeviceInfo
{
    std::optional<QString> FriendlyName;  // "Последовательный порт (COM1)", "Порт принтера ECP (LPT1)"
    std::optional<QString> HardwareId;    // "ACPI\PNP0501", "USB\VID_0E8D&PID_00A5"
};

using TSerialDevices = QList<TSerialDeviceInfo>;
