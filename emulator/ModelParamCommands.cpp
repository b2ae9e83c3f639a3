// Model parameters: what the driver knows of the connected model.
#include "CommandContext.h"
#include "ResultCodes.h"

namespace {

namespace D = TarvinDispId;

int ReadModelParamValue(TCommandContext &c)
{
    const int number = c.Props.Int(D::ModelParamNumber);
    const auto found = c.Register.Profile().Params.constFind(number);
    if (found == c.Register.Profile().Params.cend())
        return ResultCode::UnknownModelParameter;
    c.Props.SetValue(D::ModelParamValue, *found);
    return 0;
}

} // namespace

void AddModelParamCommands(TCommandTable &table)
{
    table[int(TTarvinMethod::ReadModelParamValue)] = ReadModelParamValue;
}
