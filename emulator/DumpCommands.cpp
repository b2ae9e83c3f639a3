// The memory dump of a unit (DampRequest, GetData, InterruptDataStream). The unit's name
// (DeviceCodeDescription) is the driver's own: ControlCommands.cpp reads it from DeviceCode.
#include "BinUtils.h"
#include "CodePage.h"
#include "CommandContext.h"
#include "MemoryDump.h"

namespace {

namespace D = TarvinDispId;

int DampRequest(TCommandContext &c)
{
    const int device = c.Props.Int(D::DeviceCode);
    // The request carries only the low byte of the device code.
    c.Request = QByteArray(1, char(device));
    int blocks = 0;
    // On a nonzero code the command stops before setting DataBlockNumber or Answer.
    const int code = c.Register.Dump().Request(c.Register.Profile(), device, blocks);
    if (code != 0)
        return code;
    c.Props.SetValue(D::DataBlockNumber, blocks);
    // The answer is the block count, written by IntToBin with width 2.
    c.Answer = IntToBin(blocks, 2);
    return 0;
}

int GetData(TCommandContext &c)
{
    QByteArray block;
    int number = 0;
    const int code = c.Register.Dump().NextBlock(block, number);
    if (code != 0)
        return code;
    c.Props.SetValue(D::DataBlockNumber, number);
    c.Props.SetValue(D::DataBlock, AnsiToString(block));
    // The answer is the block's number, by IntToBin with width 2, followed by the raw bytes;
    // DataBlock holds the same bytes as text.
    c.Answer = IntToBin(number, 2) + block;
    return 0;
}

int InterruptDataStream(TCommandContext &c)
{
    // The result is whatever code the dump's Interrupt returns.
    return c.Register.Dump().Interrupt();
}

} // namespace

void AddDumpCommands(TCommandTable &table)
{
    table[int(TTarvinMethod::DampRequest)] = DampRequest;
    table[int(TTarvinMethod::GetData)] = GetData;
    table[int(TTarvinMethod::InterruptDataStream)] = InterruptDataStream;
}
