#pragma once

#include "SerialDevices.h"

#include <QList>
#include <QString>
#include <functional>

// A serial port as the system lists it.
struct TSerialPortRec
{
    QString Name;          // "COM3"
    QString FriendlyName;  // ends with the port in parentheses: "... (COM3)"
    QString HWStr;         // the hardware id
    int ComNumber = -1;    // from the friendly name; -1 when it has none

    // The USB vendor and product ids of the hardware id ("USB\VID_ABCD&PID_1234"), either case;
    // 0 when absent or not hexadecimal. The product id counts only beside a vendor id.
    int GetVID() const;
    int GetPID() const;
};

// The number in "(COMn)" of a friendly name; -1 for a parallel port "(LPTn)" or a name without one.
int ComNumberFromFriendlyName(const QString &friendlyName);

// The serial ports present, in the order the system lists them.
class TSerialPorts
{
public:
    // Replaces the list with the present ports. Devices whose name or hardware id cannot be read,
    // and devices without a COM number, are left out; no ports at all is no error.
    void EnumPorts();
    void Clear() { FItems.clear(); }

    int Count() const { return FItems.size(); }
    const TSerialPortRec &operator[](int index) const { return FItems.at(index); }
    QList<TSerialPortRec>::const_iterator begin() const { return FItems.cbegin(); }
    QList<TSerialPortRec>::const_iterator end() const { return FItems.cend(); }

private:
    QList<TSerialPortRec> FItems;
};

// Where the port list comes from: the machine's ports, or the emulated register's virtual ones.
using TSerialPortSource = std::function<TSerialDevices()>;
// Installs a source; an empty one restores the machine's ports.
void SetSerialPortSource(TSerialPortSource source);

// The machine's serial ports, numbered COM1, COM2... in the order of their device paths. A USB
// adapter's vendor and product ids make its hardware id, as the search's filters expect.
TSerialDevices MachineSerialDevices();
