#include "FuzzSupport.h"
#include "LogicalDevices.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Same(const TLogicalDevice &a, const TLogicalDevice &b)
{
    return a.Number == b.Number && a.Name == b.Name && a.ComNumber == b.ComNumber && a.BaudRate == b.BaudRate
           && a.Timeout == b.Timeout && a.ComputerName == b.ComputerName;
}

bool SameLists(const TLogicalDevices &a, const TLogicalDevices &b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!Same(*a.At(i), *b.At(i)))
            return false;
    const std::optional<TLogicalDevice> active = a.Active();
    const std::optional<TLogicalDevice> otherActive = b.Active();
    return active.has_value() == otherActive.has_value() && (!active || Same(*active, *otherActive));
}

} // namespace

// The emulated driver's logical devices file ("driver.json"), any bytes. A damaged file is refused with
// a reason and leaves the list empty; a file that loads has its numbers rising from 1, and is saved and
// loaded again the same, its saved form then written again byte for byte. A device added to what loaded
// takes the lowest free number.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("driver.json"));
    WriteInputFile(path, data, size);
    TLogicalDevices devices;
    QString problem;
    if (!devices.Load(path, problem)) {
        FUZZ_CHECK(!problem.isEmpty());
        FUZZ_CHECK(devices.Count() == 0 && !devices.At(0) && !devices.Active());
        return 0;
    }
    int last = 0;
    for (int i = 0; i < devices.Count(); ++i) {
        const std::optional<TLogicalDevice> device = devices.At(i);
        FUZZ_CHECK(device && device->Number > last);
        FUZZ_CHECK(devices.Find(device->Number).has_value());
        last = device->Number;
    }
    FUZZ_CHECK(!devices.At(devices.Count()));
    if (const std::optional<TLogicalDevice> active = devices.Active())
        FUZZ_CHECK(devices.Find(active->Number).has_value());

    FUZZ_CHECK(devices.Save(problem));
    const QByteArray saved = ReadAll(path);
    TLogicalDevices again;
    FUZZ_CHECK(again.Load(path, problem));
    FUZZ_CHECK(SameLists(devices, again));
    FUZZ_CHECK(again.Save(problem));
    FUZZ_CHECK(ReadAll(path) == saved);

    int lowestFree = 1;
    while (devices.Find(lowestFree))
        ++lowestFree;
    const int count = devices.Count();
    FUZZ_CHECK(devices.Add(TLogicalDevice()) == lowestFree);
    FUZZ_CHECK(devices.Count() == count + 1 && devices.Find(lowestFree).has_value());
    return 0;
}
