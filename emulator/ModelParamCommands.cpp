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

// The fiscal-memory model's loader answers no version.
int ReadLoaderVersion(TCommandContext &c)
{
    const QString version = c.Register.Profile().LoaderVersion;
    if (version.isEmpty())
        return ResultCode::NotSupported;
    c.Props.SetValue(D::LoaderVersion, version);
    return 0;
}

} // namespace

void AddModelParamCommands(TCommandTable &table)
{
    table[int(TTarvinMethod::ReadModelParamValue)] = ReadModelParamValue;
    table[int(TTarvinMethod::ReadLoaderVersion)] = ReadLoaderVersion;
}
