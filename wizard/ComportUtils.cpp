/*
 * Builds the list of serial ports from a replaceable device source: the installed
 * TSerialPortSource when one is set, else MachineSerialDevices. EnumPorts trims each device's
 * friendly name and hardware id, reads the COM number from the name's "(COMn)", and keeps only
 * devices that have one. The VID and PID getters parse the hardware id. The source is a global,
 * and every read or write of it takes GSourceLock.
 */
#include "ComportUtils.h"

#include "LogFile.h"

#include <QMutex>
#include <QSerialPortInfo>
#include <algorithm>

namespace {

QMutex GSourceLock;
TSerialPortSource GSource;

TSerialDevices PresentDevices()
{
    // Copied under the lock and called after it is released, so a slow source does not hold up
    // SetSerialPortSource.
    TSerialPortSource source;
    {
        QMutexLocker lock(&GSourceLock);
        source = GSource;
    }
    // An empty function means no source is installed, so the machine's own ports are listed.
    return source ? source() : MachineSerialDevices();
}

bool IsBlank(QChar ch)
{
    // Code points up to 0x20 cover the space and every ASCII control character.
    return ch.unicode() <= 0x20;
}

// The system's strings are padded with blanks and control characters, nothing else.
QString TrimRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end);
}

// Up to four hexadecimal digits after the key; 0 when the key is absent or they are no number.
int HexAfter(const QString &lower, const QString &key)
{
    const qsizetype pos = lower.indexOf(key);
    if (pos < 0)
        return 0;
    // Example: in "usb\vid_abcd&pid_1234", the four characters after "vid_" are "abcd", giving
    // 43981. "vid_12&p" gives "12&p", and the '&' makes it 0.
    const QString digits = lower.mid(pos + key.size(), 4);
    const auto hex = [](QChar ch) { return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f'); };
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), hex))
        return 0;
    return digits.toInt(nullptr, 16);
}

QString Hex4(int value)
{
    // Zero-padded lowercase hexadecimal: 26 gives "001a". A value above 0xFFFF gives more than
    // four digits.
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

int TSerialPortRec::GetVID() const
{
    return HexAfter(HWStr.toLower(), QStringLiteral("vid_"));
}

int TSerialPortRec::GetPID() const
{
    const QString lower = HWStr.toLower();
    // The product id is read only when the text also holds "vid_".
    return lower.contains(QLatin1String("vid_")) ? HexAfter(lower, QStringLiteral("pid_")) : 0;
}

int ComNumberFromFriendlyName(const QString &friendlyName)
{
    // "(LPT" is checked first, so any name containing it is refused.
    if (friendlyName.contains(QLatin1String("(LPT")))
        return -1;
    const QString prefix = QStringLiteral("(COM");
    const qsizetype start = friendlyName.indexOf(prefix);
    if (start < 0)
        return -1;
    const qsizetype from = start + prefix.size();
    const qsizetype end = friendlyName.indexOf(QLatin1Char(')'), from);
    if (end < 0)
        return -1;
    // Example: "USB Serial (COM12)" gives "12", so 12. "(COM)" or "(COMx)" gives -1.
    const QString digits = friendlyName.mid(from, end - from);
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        return -1;
    bool ok = false;
    const int number = digits.toInt(&ok);
    // A digit string too long for an int fails toInt and gives -1.
    return ok ? number : -1;
}

void TSerialPorts::EnumPorts()
{
    TLogFile &log = GlobalLogger();
    log.Debug(QStringLiteral("EnumPorts"));
    FItems.clear();
    for (const TSerialDeviceInfo &device : PresentDevices()) {
        // A device missing either string is skipped before anything is read from it.
        if (!device.FriendlyName || !device.HardwareId)
            continue;
        TSerialPortRec port;
        port.FriendlyName = TrimRight(*device.FriendlyName);
        port.ComNumber = ComNumberFromFriendlyName(port.FriendlyName);
        // The name is built before the number is checked; a -1 port is dropped right after.
        port.Name = QStringLiteral("COM%1").arg(port.ComNumber);
        port.HWStr = TrimRight(*device.HardwareId);
        if (port.ComNumber < 0)
            continue;
        FItems.append(port);
        log.Debug(QStringLiteral("  ") + port.Name);
        log.Debug(QStringLiteral("  ") + port.FriendlyName);
        log.Debug(QStringLiteral("  ") + port.HWStr);
        log.Debug(QStringLiteral("  vid=%1 pid=%2").arg(Hex4(port.GetVID()), Hex4(port.GetPID())));
        log.Debug(QStringLiteral("----------------"));
    }
}

void SetSerialPortSource(TSerialPortSource source)
{
    QMutexLocker lock(&GSourceLock);
    GSource = std::move(source);
}

TSerialDevices MachineSerialDevices()
{
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    // Sorted by device path, so the numbering below depends on that order, not on the order
    // availablePorts returns.
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo &a, const QSerialPortInfo &b) {
        return a.systemLocation() < b.systemLocation();
    });
    TSerialDevices devices;
    int number = 0;
    for (const QSerialPortInfo &port : ports) {
        const QString description = port.description().isEmpty() ? port.portName() : port.description();
        TSerialDeviceInfo device;
        // Numbers are positions in the sorted list, starting at 1, not the system's own numbers. A
        // description containing "(LPT" makes EnumPorts drop the port.
        device.FriendlyName = QStringLiteral("%1 (COM%2)").arg(description).arg(++number);
        // Example: vendor 0x1a2b becomes "VID_1A2B", uppercase. Without a vendor id, the device
        // path stands in as the hardware id.
        device.HardwareId = port.hasVendorIdentifier()
                                ? QStringLiteral("USB\\VID_%1&PID_%2")
                                      .arg(Hex4(port.vendorIdentifier()).toUpper(), Hex4(port.productIdentifier()).toUpper())
                                : port.systemLocation();
        devices.append(device);
    }
    return devices;
}
