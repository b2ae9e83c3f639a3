// The service centre's commands: the money's decimal point, its password, the resets, the drawers and
// the authorization key.
#include "CommandContext.h"
#include "ResultCodes.h"

#include <QRegularExpression>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

// The register keeps the point for every amount it prints or reports; a receipt in the middle would
// mix the two.
int SetPointPosition(TCommandContext &c)
{
    if (c.Register.DocumentOpen())
        return ResultCode::NotInThisMode;
    c.Register.State().PointPosition = c.Props.Bool(D::PointPosition);
    c.Changed = true;
    return 0;
}

// The new password is taken only with the old one, at most 8 decimal digits.
int SetSCPassword(TCommandContext &c)
{
    TRegisterState &state = c.Register.State();
    if (c.Props.Int(D::SCPassword) != state.SCPassword)
        return ResultCode::WrongPassword;
    const int password = c.Props.Int(D::NewSCPassword);
    if (password < 0 || password > 99999999)
        return ResultCode::BadParameters;
    state.SCPassword = password;
    c.Changed = true;
    return 0;
}

// The technological reset: the tables as the model leaves the factory, two decimals again.
int ResetSettings(TCommandContext &c)
{
    if (c.Register.DocumentOpen() || c.Register.State().SessionOpen)
        return ResultCode::NotInThisMode;
    c.Register.InitTables();
    c.Register.State().PointPosition = true;
    c.Changed = true;
    return 0;
}

// The general clearing empties the registers; the shift's counters live in the fiscal memory.
int ResetSummary(TCommandContext &c)
{
    TRegisterState &state = c.Register.State();
    if (c.Register.DocumentOpen() || state.SessionOpen)
        return ResultCode::NotInThisMode;
    state.CashRegisters.clear();
    state.OperationRegisters.clear();
    c.Changed = true;
    return 0;
}

// Only the Belarusian firmware has an EEPROM to initialise; no modelled register carries it.
int InitEEPROM(TCommandContext &)
{
    return ResultCode::NotSupported;
}

// Two drawer sockets; the status reports one standing open.
int OpenDrawer(TCommandContext &c)
{
    const int number = c.Props.Int(D::DrawerNumber);
    if (number < 0 || number > 1)
        return ResultCode::BadParameters;
    c.Register.OpenDrawer(number);
    return 0;
}

// 16 bytes as hex text, blanks between bytes allowed.
bool ReadKey(const TCommandContext &c, QString &key)
{
    key = c.Props.Str(D::AuthKey).remove(QLatin1Char(' ')).toUpper();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{32}$"));
    return hex.match(key).hasMatch();
}

// A key is written once; a second one only replaces it.
int WriteAuthKey(TCommandContext &c)
{
    QString key;
    if (!ReadKey(c, key))
        return ResultCode::BadParameters;
    if (!c.Register.State().AuthKey.isEmpty())
        return ResultCode::NotInThisMode;
    c.Register.State().AuthKey = key;
    c.Changed = true;
    return 0;
}

int RewriteAuthKey(TCommandContext &c)
{
    QString key;
    if (!ReadKey(c, key))
        return ResultCode::BadParameters;
    if (c.Register.State().AuthKey.isEmpty())
        return ResultCode::NotInThisMode;
    c.Register.State().AuthKey = key;
    c.Changed = true;
    return 0;
}

int ResetAuthKey(TCommandContext &c)
{
    c.Register.State().AuthKey.clear();
    c.Changed = true;
    return 0;
}

} // namespace

void AddServiceCommands(TCommandTable &table)
{
    table[int(M::SetPointPosition)] = SetPointPosition;
    table[int(M::SetSCPassword)] = SetSCPassword;
    table[int(M::ResetSettings)] = ResetSettings;
    table[int(M::ResetSummary)] = ResetSummary;
    table[int(M::InitEEPROM)] = InitEEPROM;
    table[int(M::OpenDrawer)] = OpenDrawer;
    table[int(M::WriteAuthKey)] = WriteAuthKey;
    table[int(M::RewriteAuthKey)] = RewriteAuthKey;
    table[int(M::ResetAuthKey)] = ResetAuthKey;
}
