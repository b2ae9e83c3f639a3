#pragma once

class TEmulatedRegister;

// Flags of the register's status; every boolean the status reports is read off its bit. The status
// commands and the raw exchange answer the same.
namespace StatusFlags {

enum TEcrFlag {
    JournalRollPresent = 1 << 0,
    ReceiptRollPresent = 1 << 1,
    SlipPresent = 1 << 2,
    SlipMoving = 1 << 3,
    PointPositionFlag = 1 << 4,
    JournalOpticalSensor = 1 << 6,
    ReceiptOpticalSensor = 1 << 7,
    JournalLever = 1 << 8,
    ReceiptLever = 1 << 9,
    LidClosed = 1 << 10,
    DrawerOpen = 1 << 11,
    PresenterInFlag = 1 << 12,
    PresenterOutFlag = 1 << 13,
};

inline constexpr int DeviceFlags = ReceiptRollPresent | PointPositionFlag | ReceiptOpticalSensor | ReceiptLever | LidClosed;

// The flags as the register's settings, drawers and presenter make them now.
int CurrentFlags(TEmulatedRegister &device);

} // namespace StatusFlags
