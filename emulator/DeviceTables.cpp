/*
 * Keeps a register's device tables as the model's defaults plus a hash holding only the written
 * values that differ from them. Each entry is keyed by table, row and field packed into one 64-bit
 * number. Field and a row check guard every read and write. WriteText and FromJson both end in
 * Write, so text, saved state and direct writes meet the same bounds. ToJson saves just the
 * differing values, and FromJson rebuilds them in a copy before taking them.
 */
#include "DeviceTables.h"

#include "SavedValues.h"

#include <QJsonObject>
#include <algorithm>

using SavedValues::ReadWhole;

namespace {

// Takes the row's own default when the model lists one for that row, else the field's single
// default. The row is at least 1 here.
OleVariant ModelValue(const TFieldDef &def, int row)
{
    return row <= def.RowDefaults.size() ? def.RowDefaults[row - 1] : def.Default;
}

// A 4-byte field is unsigned: its values past 2^31 travel as the same 32-bit pattern.
qint64 FieldNumber(const TFieldDef &def, qint32 number)
{
    // Example: a 4-byte field holding -1 gives 4294967295, while a 2-byte field's -1 stays -1.
    return def.Size == 4 && number < 0 ? qint64(number) + (qint64(1) << 32) : number;
}

} // namespace

// Sixteen bits each, table highest. Table 1, row 2, field 3 packs to 0x0000000100020003, so sorted
// keys run by table, then row, then field.
quint64 TDeviceTables::Key(int table, int row, int field)
{
    return (quint64(quint16(table)) << 32) | (quint64(quint16(row)) << 16) | quint16(field);
}

int TDeviceTables::Field(int table, int field, const TFieldDef *&def) const
{
    const TTableDef *tableDef = Table(table);
    if (!tableDef)
        return NoSuchTable;
    // Fields are numbered from 1, so field 0, or one past the table's count, is BadParameters.
    if (field < 1 || field > tableDef->Fields.size())
        return BadParameters;
    def = &tableDef->Fields[field - 1];
    return 0;
}

int TDeviceTables::Read(int table, int row, int field, OleVariant &value) const
{
    const TFieldDef *def = nullptr;
    if (const int code = Field(table, field, def))
        return code;
    if (row < 1 || row > Table(table)->Rows)
        return BadParameters;
    // A cell never written, or written back to the model's value, has no entry and reads the
    // model's value.
    value = FValues.value(Key(table, row, field), ModelValue(*def, row));
    return 0;
}

int TDeviceTables::Write(int table, int row, int field, const OleVariant &value)
{
    const TFieldDef *def = nullptr;
    if (const int code = Field(table, field, def))
        return code;
    if (row < 1 || row > Table(table)->Rows)
        return BadParameters;
    OleVariant stored;
    if (def->IsString) {
        QString text;
        value.ToWideString(text);
        if (text.size() > def->Size)
            return BadParameters;
        stored = text;
    } else {
        qint32 number = 0;
        if (value.ToInteger(number).Failed())
            return BadParameters;
        // Bounds are checked on the unsigned reading, so a 4-byte field can reach values past 2^31
        // while the hash keeps the signed 32-bit pattern.
        const qint64 unsignedValue = FieldNumber(*def, number);
        if (unsignedValue < def->Min || unsignedValue > def->Max)
            return BadParameters;
        stored = OleVariant(number);
    }
    // Writing the model's value removes the entry. This keeps FValues to differing values only,
    // which is what operator== and ToJson rely on.
    if (stored == ModelValue(*def, row))
        FValues.remove(Key(table, row, field));
    else
        FValues.insert(Key(table, row, field), stored);
    return 0;
}

int TDeviceTables::WriteText(int table, int row, int field, const QString &text)
{
    const TFieldDef *def = nullptr;
    if (const int code = Field(table, field, def))
        return code;
    // The text is turned into a value without a row check. Write checks the row, and a text's
    // length, below.
    OleVariant value;
    if (const int code = ValueOfText(*def, text, value))
        return code;
    return Write(table, row, field, value);
}

int TDeviceTables::ValueOfText(const TFieldDef &def, const QString &text, OleVariant &value)
{
    if (def.IsString) {
        value = text;
        return 0;
    }
    // Digits and nothing else: a sign, blanks or a fraction are no field's number.
    bool digits = !text.isEmpty() && text.size() <= 10;
    // A number is at most ten digits, so it fits a qint64 before the bounds check. Any other text
    // becomes -1 for that check.
    for (const QChar c : text)
        digits = digits && c >= u'0' && c <= u'9';
    const qint64 number = digits ? text.toLongLong() : -1;
    if (number < def.Min || number > def.Max)
        return BadParameters;
    // Stored as the 32-bit pattern Write takes: 4294967295 becomes -1, and Text turns it back into
    // 4294967295 for a 4-byte field.
    value = OleVariant(qint32(quint32(number)));
    return 0;
}

QString TDeviceTables::Text(const TFieldDef &def, const OleVariant &value)
{
    QString text;
    if (def.IsString) {
        value.ToWideString(text);
        return text;
    }
    qint32 number = 0;
    value.ToInteger(number);
    return QString::number(FieldNumber(def, number));
}

// Table numbers are sorted first, so cells come in ascending table order whatever order the
// profile lists them in. Rows and fields then run upward, each with its current value.
QList<TDeviceTables::TCell> TDeviceTables::Cells() const
{
    QList<int> tables;
    for (const TTableDef &table : FProfile->Tables)
        tables << table.Number;
    std::sort(tables.begin(), tables.end());
    QList<TCell> cells;
    for (const int number : tables) {
        const TTableDef *table = Table(number);
        for (int row = 1; row <= table->Rows; ++row)
            for (int field = 1; field <= table->Fields.size(); ++field) {
                const TFieldDef &def = table->Fields[field - 1];
                cells.append({number, row, field, &def, FValues.value(Key(number, row, field), ModelValue(def, row))});
            }
    }
    return cells;
}

QJsonArray TDeviceTables::ToJson() const
{
    // Sorting the packed keys orders the cells by table, row and field. Each key is then unpacked
    // into its three numbers.
    QList<quint64> keys = FValues.keys();
    std::sort(keys.begin(), keys.end());
    QJsonArray cells;
    for (const quint64 key : keys) {
        const int table = int(key >> 32);
        const int row = int((key >> 16) & 0xFFFF);
        const int field = int(key & 0xFFFF);
        const TFieldDef *def = nullptr;
        Field(table, field, def);
        QJsonValue saved;
        if (def->IsString) {
            QString text;
            FValues[key].ToWideString(text);
            saved = text;
        } else {
            qint32 number = 0;
            FValues[key].ToInteger(number);
            // Numbers are saved in their unsigned reading, the same reading the bounds use.
            saved = FieldNumber(*def, number);
        }
        cells.append(QJsonObject{{"table", table}, {"row", row}, {"field", field}, {"value", saved}});
    }
    return cells;
}

bool TDeviceTables::FromJson(const QJsonValue &json, QString &problem)
{
    // A state saved before the tables were kept has none written.
    if (!json.isUndefined() && !json.isArray()) {
        problem = QStringLiteral("таблицы устройства сохранены не списком");
        return false;
    }
    // Cells are written into a fresh copy over the same model. Its values are taken only once
    // every cell passes, so a bad saved state changes nothing.
    TDeviceTables read(*FProfile);
    // An undefined value reads as an empty list, so a state saved without tables leaves every
    // field at the model's value.
    for (const QJsonValue &item : json.toArray()) {
        const QJsonObject cell = item.toObject();
        int table = 0;
        int row = 0;
        int field = 0;
        const TFieldDef *def = nullptr;
        if (!ReadWhole(cell.value("table"), 0, 0xFFFF, table) || !ReadWhole(cell.value("row"), 0, 0xFFFF, row)
            || !ReadWhole(cell.value("field"), 0, 0xFFFF, field) || read.Field(table, field, def) != 0) {
            problem = QStringLiteral("значение таблицы не относится ни к одному полю модели");
            return false;
        }
        const QJsonValue value = cell.value("value");
        qint64 number = 0;
        // A number must lie within the field's own Min and Max. It is then turned into the 32-bit
        // pattern Write stores, and Write also checks the row.
        const bool fits = def->IsString ? value.isString() : ReadWhole(value, double(def->Min), double(def->Max), number);
        const OleVariant written = def->IsString ? OleVariant(value.toString()) : OleVariant(qint32(quint32(number)));
        if (!fits || read.Write(table, row, field, written) != 0) {
            problem = QStringLiteral("значение таблицы %1, ряда %2, поля %3 не подходит к полю").arg(table).arg(row).arg(field);
            return false;
        }
    }
    FValues = read.FValues;
    return true;
}

int TDeviceTables::StorageTable() const
{
    qint32 table = 0;
    FProfile->Params.value(72).ToInteger(table);
    return table;
}
