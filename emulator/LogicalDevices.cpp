#include "LogicalDevices.h"

#include <algorithm>

int TLogicalDevices::Add(TLogicalDevice device)
{
    QMutexLocker lock(&FLock);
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
    if (!Find(number))
        return false;
    QMutexLocker lock(&FLock);
    FActive = number;
    return true;
}

std::optional<TLogicalDevice> TLogicalDevices::Active() const
{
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
}
