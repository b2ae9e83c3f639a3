#pragma once

#include <QString>

// A program's hold on the register's saved state, as a program holds a serial port: one holder at a
// time, across processes. A lock the system keeps (an open file description's write lock on a file
// beside the state), so a program that dies lets go with it, and which can be looked at without taking it.
class TRegisterHold
{
public:
    TRegisterHold() = default;
    TRegisterHold(const TRegisterHold &) = delete;
    TRegisterHold &operator=(const TRegisterHold &) = delete;
    ~TRegisterHold() { Release(); }

    // The lock beside the state saved at `statePath`.
    static QString PathBeside(const QString &statePath);

    // Takes the hold on the state at `statePath`: 0, PortBusy while another holds it, or
    // PortUnavailable with the reason when the lock cannot be made.
    int Take(const QString &statePath, QString &problem);
    void Release();
    bool Held() const { return FHandle >= 0; }
    // Whether another holds the state at `statePath` now: a look that takes nothing, so a program taking
    // the hold at that instant is not refused for it.
    static bool HeldElsewhere(const QString &statePath);

private:
    int FHandle = -1;
};
