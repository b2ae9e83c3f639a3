#include "SavedState.h"

namespace {

// Before the networked model became the default, the programs' register was "fs-new" and saved in one
// file, none of its tables with it: such a state is the default register's own, from before.
bool SavedByThePreviousDefault(const QJsonObject &json, const QString &model)
{
    return json.value("format").toInt() == 1 && json.value("model").toString() == QStringLiteral("fs-new")
           && model == QStringLiteral("fs-net");
}

} // namespace

bool AdoptSavedState(const QJsonObject &json, const TDocumentArchive &archive, TRegisterState &state,
                     TDeviceTables &tables, QString &problem)
{
    TRegisterState read;
    if (!TRegisterState::FromJson(json, archive, read)
        || (read.ModelKey != state.ModelKey && !SavedByThePreviousDefault(json, state.ModelKey))) {
        problem = QStringLiteral("это не состояние данной ККТ");
        return false;
    }
    read.ModelKey = state.ModelKey;
    // A state saved before the register kept its port and links leaves them as they are; a link the
    // model lacks is another model's.
    if (!json.contains("comNumber"))
        read.ComNumber = state.ComNumber;
    for (auto it = state.Interfaces.cbegin(); it != state.Interfaces.cend(); ++it)
        if (!read.Interfaces.contains(it.key()))
            read.Interfaces.insert(it.key(), it.value());
    if (read.Interfaces.size() != state.Interfaces.size()) {
        problem = QStringLiteral("это не состояние данной ККТ");
        return false;
    }
    TDeviceTables readTables = tables;
    if (!readTables.FromJson(json.value("tables"), problem))
        return false;
    state = read;
    tables = readTables;
    return true;
}
