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
// With a settings file they outlive the program too: read once, written whole after each change.
class TLogicalDevices
{
public:
    // Reads the devices kept at `path` (none when the file is missing) and keeps them there from now
    // on. False with the reason for a damaged file; the list is empty then, and still kept there.
    bool Load(const QString &path, QString &problem);
    // Writes the list to its file; true at once without one (tests).
    bool Save(QString &problem) const;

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
    // Empty, and kept in memory only.
    void Clear();

private:
    mutable QMutex FLock;
    std::vector<TLogicalDevice> FDevices;  // sorted by number
    int FActive = 0;
    QString FPath;
};
