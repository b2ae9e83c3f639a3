/*
 * Keeps the logical devices as a vector sorted by number, with the active number (0 for none) and
 * the file path. Load replaces all three at once from a JSON file. Add, Remove, Change and
 * SetActive edit memory only, and Save writes the whole list back. Every member takes FLock for
 * its own access and never calls another locking member while holding it.
 */
#include "LogicalDevices.h"

#include "FileWrites.h"

#include "RegularFile.h"
#include "SavedValues.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <climits>

namespace {

// A few hundred devices are some tens of kilobytes: anything far larger is no settings file of ours.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

QJsonObject ToJson(const TLogicalDevice &device)
{
    // The keys must match those FromJson reads back.
    return {{"number", device.Number}, {"name", device.Name}, {"comNumber", device.ComNumber},
            {"baudRate", device.BaudRate}, {"timeout", device.Timeout}, {"computerName", device.ComputerName}};
}

bool FromJson(const QJsonValue &json, TLogicalDevice &device)
{
    using SavedValues::ReadWhole;
    const QJsonObject object = json.toObject();
    // The strings are read before any check, so a missing name or computer name reads as empty
    // rather than failing.
    device.Name = object.value("name").toString();
    device.ComputerName = object.value("computerName").toString();
    // The number must be at least 1; the other fields may be any int.
    return json.isObject() && ReadWhole(object.value("number"), 1, INT_MAX, device.Number)
           && ReadWhole(object.value("comNumber"), INT_MIN, INT_MAX, device.ComNumber)
           && ReadWhole(object.value("baudRate"), INT_MIN, INT_MAX, device.BaudRate)
           && ReadWhole(object.value("timeout"), INT_MIN, INT_MAX, device.Timeout);
}

} // namespace

bool TLogicalDevices::Load(const QString &path, QString &problem)
{
    std::vector<TLogicalDevice> devices;
    int active = 0;
    bool read = true;
    QFile file(path);
    // When NameTaken is false the file is not read: the list loads empty, read stays true, and the
    // path is still kept.
    if (NameTaken(path)) {
        QJsonParseError error;
        QString reason;
        // If OpenRegularFile fails, the empty bytes fail to parse, so read is false.
        const QJsonObject json = QJsonDocument::fromJson(OpenRegularFile(file, MaxFileSize, reason) ? file.readAll() : QByteArray(),
                                                         &error).object();
        read = error.error == QJsonParseError::NoError && json.value("devices").isArray()
               && SavedValues::ReadWhole(json.value("active"), 0, INT_MAX, active);
        for (const QJsonValue &item : json.value("devices").toArray()) {
            TLogicalDevice device;
            // Numbers rise through the list, as Add keeps them.
            read = read && FromJson(item, device) && (devices.empty() || devices.back().Number < device.Number);
            devices.push_back(device);
        }
        if (!read) {
            problem = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("not a list of logical devices");
            devices.clear();
            active = 0;
        }
    }
    // Taken only to swap in the result. The path is kept even after a failed read, so the next
    // Save overwrites the damaged file.
    QMutexLocker lock(&FLock);
    FDevices = std::move(devices);
    FActive = active;
    FPath = path;
    return read;
}

bool TLogicalDevices::Save(QString &problem) const
{
    QMutexLocker lock(&FLock);
    if (FPath.isEmpty())
        return true;
    QJsonArray devices;
    for (const TLogicalDevice &d : FDevices)
        devices.append(ToJson(d));
    return SaveFileWhole(FPath, QJsonDocument(QJsonObject{{"active", FActive}, {"devices", devices}}).toJson(), problem);
}

int TLogicalDevices::Add(TLogicalDevice device)
{
    QMutexLocker lock(&FLock);
    // Walks the sorted list while numbers run 1, 2, 3 and stops at the first gap. With 1, 2, 4 the
    // new device gets 3 and is inserted before 4, which keeps the order. Any number passed in is
    // ignored.
    int number = 1;
    auto place = FDevices.begin();
    while (place != FDevices.end() && place->Number == number) {
        ++number;
        ++place;
    }
    device.Number = number;
    FDevices.insert(place, device);
    return number;
}

bool TLogicalDevices::Remove(int number)
{
    QMutexLocker lock(&FLock);
    const auto removed = std::erase_if(FDevices, [number](const TLogicalDevice &d) { return d.Number == number; });
    // Numbers are unique, so at most one device goes; removing the active one clears FActive.
    if (removed && FActive == number)
        FActive = 0;
    return removed != 0;
}

bool TLogicalDevices::Change(const TLogicalDevice &device)
{
    QMutexLocker lock(&FLock);
    for (TLogicalDevice &d : FDevices)
        if (d.Number == device.Number) {
            d = device;
            return true;
        }
    return false;
}

std::optional<TLogicalDevice> TLogicalDevices::Find(int number) const
{
    QMutexLocker lock(&FLock);
    for (const TLogicalDevice &d : FDevices)
        if (d.Number == number)
            return d;
    return std::nullopt;
}

std::optional<TLogicalDevice> TLogicalDevices::At(int index) const
{
    QMutexLocker lock(&FLock);
    if (index < 0 || index >= int(FDevices.size()))
        return std::nullopt;
    return FDevices[size_t(index)];
}

int TLogicalDevices::Count() const
{
    QMutexLocker lock(&FLock);
    return int(FDevices.size());
}

bool TLogicalDevices::SetActive(int number)
{
    // Find takes FLock itself, so the lookup runs before this lock is taken.
    if (!Find(number))
        return false;
    QMutexLocker lock(&FLock);
    FActive = number;
    return true;
}

std::optional<TLogicalDevice> TLogicalDevices::Active() const
{
    // FActive is copied under the lock, which is released before Find locks again.
    int active = 0;
    {
        QMutexLocker lock(&FLock);
        active = FActive;
    }
    return active ? Find(active) : std::nullopt;
}

void TLogicalDevices::Clear()
{
    QMutexLocker lock(&FLock);
    FDevices.clear();
    FActive = 0;
    // With no path, a later Save writes nothing and reports success.
    FPath.clear();
}
