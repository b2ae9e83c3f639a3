// Device tables: their structure and their fields.
#include "CommandContext.h"

namespace {

namespace D = TarvinDispId;

QByteArray Address(int table, int row, int field)
{
    return QByteArray(1, char(table)) + char(row & 0xFF) + char(row >> 8) + char(field);
}

int ReadTable(TCommandContext &c)
{
    const int table = c.Props.Int(D::TableNumber);
    const int row = c.Props.Int(D::RowNumber);
    const int field = c.Props.Int(D::FieldNumber);
    c.Request = Address(table, row, field);
    OleVariant value;
    const TFieldDef *def = nullptr;
    if (const int code = c.Register.Tables().Field(table, field, def))
        return code;
    if (const int code = c.Register.ReadField(table, row, field, value))
        return code;
    QString text;
    value.ToWideString(text);
    // The text of every field is there, a number's value besides; a text field has no number, so a
    // reader of one finds 0, not the number an earlier read left.
    c.Props.SetValue(D::ValueOfFieldInteger, def->IsString ? OleVariant(0) : value);
    c.Props.SetValue(D::ValueOfFieldString, text);
    c.Answer = def->IsString ? text.toUtf8() : QByteArray::number(text.toLongLong());
    return 0;
}

int WriteTable(TCommandContext &c)
{
    const int table = c.Props.Int(D::TableNumber);
    const int row = c.Props.Int(D::RowNumber);
    const int field = c.Props.Int(D::FieldNumber);
    c.Request = Address(table, row, field);
    const TFieldDef *def = nullptr;
    if (const int code = c.Register.Tables().Field(table, field, def))
        return code;
    const int code = c.Register.WriteField(table, row, field,
                                           c.Props.Value(def->IsString ? D::ValueOfFieldString : D::ValueOfFieldInteger));
    c.Changed = code == 0;
    return code;
}

// Every table back to the model's values, as the register leaves its factory.
int InitTable(TCommandContext &c)
{
    c.Register.InitTables();
    c.Changed = true;
    return 0;
}

int GetTableStruct(TCommandContext &c)
{
    const int table = c.Props.Int(D::TableNumber);
    c.Request = QByteArray(1, char(table));
    const TTableDef *def = c.Register.Tables().Table(table);
    if (!def)
        return TDeviceTables::NoSuchTable;
    c.Props.SetValue(D::TableName, def->Name);
    c.Props.SetValue(D::RowNumber, def->Rows);
    c.Props.SetValue(D::FieldNumber, int(def->Fields.size()));
    return 0;
}

int GetFieldStruct(TCommandContext &c)
{
    const int table = c.Props.Int(D::TableNumber);
    const int field = c.Props.Int(D::FieldNumber);
    c.Request = QByteArray(1, char(table)) + char(field);
    const TFieldDef *def = nullptr;
    if (const int code = c.Register.Tables().Field(table, field, def))
        return code;
    c.Props.SetValue(D::FieldName, def->Name);
    c.Props.SetValue(D::FieldType, def->IsString);
    c.Props.SetValue(D::FieldSize, def->Size);
    c.Props.SetValue(D::MINValueOfField, int(def->Min));
    c.Props.SetValue(D::MAXValueOfField, int(qint32(quint32(def->Max))));
    return 0;
}

} // namespace

void AddTableCommands(TCommandTable &table)
{
    table[int(TTarvinMethod::ReadTable)] = ReadTable;
    table[int(TTarvinMethod::WriteTable)] = WriteTable;
    table[int(TTarvinMethod::InitTable)] = InitTable;
    table[int(TTarvinMethod::GetTableStruct)] = GetTableStruct;
    table[int(TTarvinMethod::GetFieldStruct)] = GetFieldStruct;
}
