// The driver's logical devices: named connection settings it keeps, lists and makes active.
#include "DriverContext.h"
#include "ResultCodes.h"

namespace {

using M = TTarvinMethod;
namespace D = TarvinDispId;

TLogicalDevice FromProperties(const TPropertyStore &props, int number)
{
    TLogicalDevice device;
    device.Number = number;
    device.Name = props.Str(D::LDName);
    device.ComNumber = props.Int(D::LDComNumber);
    device.BaudRate = props.Int(D::LDBaudrate);
    device.Timeout = props.Int(D::LDTimeout);
    device.ComputerName = props.Str(D::LDComputerName);
    return device;
}

// Every answer tells the count; a device found is shown in full.
int Show(TDriverContext &c, const std::optional<TLogicalDevice> &device)
{
    c.Props.SetValue(D::LDCount, c.World.LogicalDevices.Count());
    if (!device)
        return ResultCode::NoSuchLogicalDevice;
    c.Props.SetValue(D::LDNumber, device->Number);
    c.Props.SetValue(D::LDName, device->Name);
    c.Props.SetValue(D::LDComNumber, device->ComNumber);
    c.Props.SetValue(D::LDBaudrate, device->BaudRate);
    c.Props.SetValue(D::LDTimeout, device->Timeout);
    c.Props.SetValue(D::LDComputerName, device->ComputerName);
    return 0;
}

int Done(TDriverContext &c, bool found)
{
    c.Props.SetValue(D::LDCount, c.World.LogicalDevices.Count());
    return found ? 0 : ResultCode::NoSuchLogicalDevice;
}

// A change is written to the driver's settings at once; one that could not be is kept for now and
// the call tells why.
int Kept(TDriverContext &c, int code)
{
    QString problem;
    if (code != 0 || c.World.LogicalDevices.Save(problem))
        return code;
    c.Description = ResultCodeText(ResultCode::FileWriteFailed) + QStringLiteral(": ") + problem;
    return ResultCode::FileWriteFailed;
}

int AddLD(TDriverContext &c)
{
    const int number = c.World.LogicalDevices.Add(FromProperties(c.Props, 0));
    return Kept(c, Show(c, c.World.LogicalDevices.Find(number)));
}

int DeleteLD(TDriverContext &c)
{
    return Kept(c, Done(c, c.World.LogicalDevices.Remove(c.Props.Int(D::LDNumber))));
}

int GetParamLD(TDriverContext &c)
{
    return Show(c, c.World.LogicalDevices.Find(c.Props.Int(D::LDNumber)));
}

int SetParamLD(TDriverContext &c)
{
    return Kept(c, Done(c, c.World.LogicalDevices.Change(FromProperties(c.Props, c.Props.Int(D::LDNumber)))));
}

// The active device's settings become the connection's: the next link goes where it says.
int SetActiveLD(TDriverContext &c)
{
    const auto device = c.World.LogicalDevices.Find(c.Props.Int(D::LDNumber));
    if (device && c.World.LogicalDevices.SetActive(device->Number)) {
        c.Memory.Link.Close();
        c.Props.SetValue(D::ComNumber, device->ComNumber);
        c.Props.SetValue(D::BaudRate, device->BaudRate);
        c.Props.SetValue(D::Timeout, device->Timeout);
        c.Props.SetValue(D::ComputerName, device->ComputerName);
    }
    return Kept(c, Show(c, device));
}

int GetActiveLD(TDriverContext &c)
{
    return Show(c, c.World.LogicalDevices.Active());
}

int GetCountLD(TDriverContext &c)
{
    return Done(c, true);
}

int EnumLD(TDriverContext &c)
{
    return Show(c, c.World.LogicalDevices.At(c.Props.Int(D::LDIndex)));
}

} // namespace

void AddLogicalDeviceCommands(TDriverTable &table)
{
    table[int(M::AddLD)] = AddLD;
    table[int(M::DeleteLD)] = DeleteLD;
    table[int(M::GetParamLD)] = GetParamLD;
    table[int(M::SetParamLD)] = SetParamLD;
    table[int(M::SetActiveLD)] = SetActiveLD;
    table[int(M::GetActiveLD)] = GetActiveLD;
    table[int(M::GetCountLD)] = GetCountLD;
    table[int(M::EnumLD)] = EnumLD;
}
