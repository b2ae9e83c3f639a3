#pragma once

#include "CallRecorder.h"
#include "Emulator.h"
#include "TarvinTable.h"

#include <QHash>
#include <QStringList>

// Models whose tables have every field the registration writes: the emulator's two profiles with
// their registration, fiscal-storage, operator and automat tables widened. Kept for the process: a
// register refers to its profile.
namespace WizardRegister {

inline TTableDef Table(int number, int fields, const QList<int> &textFields)
{
    TTableDef table{number, QStringLiteral("Таблица %1").arg(number), 1, {}};
    for (int field = 1; field <= fields; ++field) {
        const bool text = textFields.contains(field);
        table.Fields << TFieldDef{QStringLiteral("Поле %1").arg(field), text, text ? 255 : 4, 0, 0xFFFFFFFFLL,
                                  text ? OleVariant(QString()) : OleVariant(0), {}};
    }
    return table;
}

inline TModelProfile Widened(const QString &key, const QList<TTableDef> &tables)
{
    TModelProfile profile = ModelProfile(key);
    for (const TTableDef &table : tables) {
        profile.Tables.removeIf([&](const TTableDef &t) { return t.Number == table.Number; });
        profile.Tables << table;
    }
    return profile;
}

const QList<int> RegistrationTexts = {7, 8, 9, 10, 11, 12, 13, 14, 15};

// Model parameter 28 true: tables 10, 13 and 16; the fiscal-storage tables at 18 and 19.
inline const TModelProfile &NewLayout()
{
    static const TModelProfile profile = Widened(QStringLiteral("fs-new"),
        {Table(10, 32, {}), Table(13, 22, {}), Table(16, 1, {1}), Table(18, 22, RegistrationTexts), Table(19, 6, {1, 5})});
    return profile;
}

// Model parameter 28 false: tables 17, 18 and 24, which the model numbers 26, 21 and 25.
inline const TModelProfile &OldLayout()
{
    static const TModelProfile profile = Widened(QStringLiteral("fs-old"),
        {Table(17, 17, {}), Table(26, 22, RegistrationTexts), Table(21, 6, {1, 5}), Table(25, 1, {1})});
    return profile;
}

// The call record as the register sees the registration: each table write with its address and value,
// each tag sent, the other properties set and methods called, in order. Reads of model parameters,
// field structures and metrics are left out; a non-zero result follows its call.
inline QStringList Protocol()
{
    QStringList lines;
    QHash<QString, QString> last;
    QString fieldValue;
    for (const TCallRecorder::TRecord &record : Emulator().Recorder().Records()) {
        if (record.Kind == TCallRecorder::TKind::Write) {
            const QString name = QString::fromLatin1(TarvinTable::FindProperty(record.Member)->Name);
            const QString value = record.Value.DebugText();
            static const QStringList remembered = {"TableNumber", "RowNumber", "FieldNumber", "ModelParamNumber",
                                                   "TagNumber", "TagType", "TagValueStr", "TagValueInt"};
            if (name == QLatin1String("ValueOfFieldInteger") || name == QLatin1String("ValueOfFieldString"))
                fieldValue = value;
            else if (remembered.contains(name))
                last[name] = value;
            else
                lines << QStringLiteral("set %1 := %2").arg(name, value);
            continue;
        }
        if (record.Kind != TCallRecorder::TKind::Call)
            continue;
        const QString method = QString::fromLatin1(TarvinTable::Methods[record.Member].Name);
        QString line;
        if (method == QLatin1String("WriteTable"))
            line = QStringLiteral("write %1.%2.%3 := %4").arg(last["TableNumber"], last["RowNumber"], last["FieldNumber"], fieldValue);
        else if (method == QLatin1String("FNSendTag"))
            line = QStringLiteral("tag %1 := %2").arg(last["TagNumber"], last["TagType"] == QLatin1String("7") ? last["TagValueStr"] : last["TagValueInt"]);
        else if (QStringList{"ReadModelParamValue", "GetFieldStruct", "ReadTable", "GetDeviceMetrics"}.contains(method))
            continue;
        else
            line = QStringLiteral("call ") + method;
        if (record.Result != 0)
            line += QStringLiteral(" = %1").arg(record.Result);
        lines << line;
    }
    return lines;
}

} // namespace WizardRegister
