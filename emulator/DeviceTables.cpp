#include "DeviceTables.h"

quint64 TDeviceTables::Key(int table, int row, int field)
{
    return (quint64(quint16(table)) << 32) | (quint64(quint16(row)) << 16) | quint16(field);
}

int TDeviceTables::Field(int table, int field, const TFieldDef *&def) const
{
    const TTableDef *tableDef = Table(table);
    if (!tableDef)
        return NoSuchTable;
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
    const auto stored = FValues.constFind(Key(table, row, field));
    if (stored != FValues.cend())
        value = *stored;
    else
        value = row <= def->RowDefaults.size() ? def->RowDefaults[row - 1] : def->Default;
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
        // A 4-byte field is unsigned: its values past 2^31 travel as the same 32-bit pattern.
        const qint64 unsignedValue = def->Size == 4 && number < 0 ? qint64(number) + (qint64(1) << 32) : number;
        if (unsignedValue < def->Min || unsignedValue > def->Max)
            return BadParameters;
        stored = OleVariant(number);
    }
    FValues.insert(Key(table, row, field), stored);
    return 0;
}
