#pragma once

#include "OleTypes.h"

#include <QString>
#include <memory>

class TEmulatedRegister;
struct TDriverContext;
struct TDriverProperty;

// The driver's firmware update of its register (UpdateFirmware), which goes on after the call returns:
// the file is handed over for a few seconds by the clock (GetTickCount), then the register runs the new
// firmware, a version on from the old one and dated by its own clock. The status properties tell how
// far it is: 1 running, with the share handed over; 0 done (or none started); 2 failed or cancelled,
// with the reason.
struct TFirmwareUpdate
{
    static constexpr int DurationMs = 3000;
    static constexpr int Running = 1;
    static constexpr int Done = 0;
    static constexpr int Failed = 2;

    int Status = Done;
    QString Message;
    qint64 StartTick = 0;
    std::weak_ptr<TEmulatedRegister> Register;
};

// The version the update installs over `version`: its last number one up ("3.0" -> "3.1").
QString NextSoftVersion(const QString &version);

// UpdateFirmwareStatus and UpdateFirmwareStatusMessage, or nullptr for another property.
const TDriverProperty *FirmwareUpdateProperty(TDispId id);
