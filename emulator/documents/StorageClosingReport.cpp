#include "StorageClosingReport.h"

#include "ShiftRegisters.h"

namespace {

// The passwords table, whose row of an operator holds the operator's name in its second field.
constexpr int PasswordTable = 2;
constexpr int OperatorNameField = 2;

// The name of the operator whose password the command carries.
QString OperatorName(TCommandContext &c)
{
    const int row = c.Register.OperatorOf(quint32(c.Props.Int(TarvinDispId::Password)));
    OleVariant value;
    QString name;
    if (c.Register.Tables().Read(PasswordTable, row, OperatorNameField, value) == 0)
        value.ToWideString(name);
    return name.trimmed();
}

} // namespace

TStorageReport StorageClosingReport(TCommandContext &c)
{
    TStorageReport form(c, {PrintedLine(QStringLiteral("ОТЧЕТ О ЗАКРЫТИИ ФН"), 2)});
    // The operator who closes it: the wizard's closing page writes the cashier it asks for into the
    // administrator's row before it closes with the administrator's password.
    form.AddUser(OperatorName(c));
    form.AddStorageCounters();
    form.AddRegistration();
    return form;
}
