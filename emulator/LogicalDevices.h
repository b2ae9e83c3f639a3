#pragma once

#include <QMutex>
#include <QString>
#include <optional>
#include <vector>

// A named set of connection settings the driver keeps for the user (its "logical device").
struct TLogicalDevice
{
    int Number = 0;
    QString Name;
    int ComNumber = 1;
    int BaudRate = 0;
    int Timeout = 0;
    QString ComputerName;
};

// The emulated driver's logical devices: one list for every control, as the driver keeps them in its
// own settings, so a freed and remade control finds them again. Numbers are the lowest free from 1.
class TLogicalDevices
{
public:
    // Adds the device under a new number and returns it.
    int Add(TLogicalDevice device);
    bool Remove(int number);
    // Replaces the settings of the device of the same number; false when there is none.
    bool Change(const TLogicalDevice &device);
    std::optional<TLogicalDevice> Find(int number) const;
    // The device at a position of the list, in the order the numbers run.
    std::optional<TLogicalDevice> At(int index) const;
    int Count() const;
    bool SetActive(int number);
    // The active device, or nothing when none was made active or it was removed.
    std::optional<TLogicalDevice> Active() const;
    void Clear();

private:
    mutable QMutex FLock;
    std::vector<TLogicalDevice> FDevices;  // sorted by number
    int FActive = 0;
};
