// The memory card's block transfer (LoadBlockOnSDCard). The card's formatting is a raw command
// (FE 04, RawCommands.cpp): the driver has no method of its own for it.
#include "BinUtils.h"
#include "CodePage.h"
#include "CommandContext.h"

namespace {

namespace D = TarvinDispId;

// FileType and BlockNumber say where the block goes, BlockData holds its bytes a character each; the
// driver leaves BlockNumber as it was, so the caller counts.
int LoadBlockOnSDCard(TCommandContext &c)
{
    if (!HasSDCard(c.Register.Profile()))
        return ResultCode::NotSupported;
    const QByteArray data = StringToAnsi(c.Props.Str(D::BlockData));
    const int type = c.Props.Int(D::FileType);
    const int number = c.Props.Int(D::BlockNumber);
    c.Request = QByteArray(1, char(type)) + IntToBin(number, 2) + data;
    const int code = c.Register.SDCard().LoadBlock(type, number, data);
    return code;
}

} // namespace

void AddSDCardCommands(TCommandTable &table)
{
    table[int(TTarvinMethod::LoadBlockOnSDCard)] = LoadBlockOnSDCard;
}
