// Device tables: their structure and their fields.
#include "CodePage.h"
#include "CommandContext.h"
#include "ResultCodes.h"
#include "ServiceAccess.h"

namespace {

namespace D = TarvinDispId;

QByteArray Address(int table, int row, int field)
{
    return QByteArray(1, char(table)) + char(row & 0xFF) + char(row >> 8) + char(field);
}

// The field's structure as GetFieldStruct answers it. The bounds travel as Integer: a 4-byte field's
// maximum past 2^31 as its 32-bit pattern.
void SetFieldStruct(TPropertyStore &props, const TFieldDef &def)
{
    props.SetValue(D::FieldName, def.Name);
    props.SetValue(D::FieldType, def.IsString);
    props.SetValue(D::FieldSize, def.Size);
    props.SetValue(D::MINValueOfField, int(def.Min));
    props.SetValue(D::MAXValueOfField, int(qint32(quint32(def.Max))));
}

// The field's structure and its value. The text of every field is there, a number's value besides;
// a text field has no number, so a reader of one finds 0, not the number an earlier read left.
int ReadBack(TCommandContext &c, int table, int row, int field, const TFieldDef &def)
{
    OleVariant value;
    if (const int code = c.Register.ReadField(table, row, field, value))
        return code;
    SetFieldStruct(c.Props, def);
    c.Props.SetValue(D::ValueOfFieldInteger, def.IsString ? OleVariant(0) : value);
    c.Props.SetValue(D::ValueOfFieldString, TDeviceTables::Text(def, value));
    return 0;
}

int ReadTable(TCommandContext &c)
{
    const int table = c.Props.Int(D::TableNumber);
    const int row = c.Props.Int(D::RowNumber);
    const int field = c.Props.Int(D::FieldNumber);
    c.Request = Address(table, row, field);
    const TFieldDef *def = nullptr;
    if (const int code = c.Register.Tables().Field(table, field, def))
        return code;
    if (const int code = ReadBack(c, table, row, field, *def))
        return code;
    const QString text = c.Props.Str(D::ValueOfFieldString);
    c.Answer = def->IsString ? StringToAnsi(text) : QByteArray::number(text.toLongLong());
    return 0;
}

// A number field takes whichever of the two value properties was set last, the text in decimal; a
// text field its text. Read back as ReadTable reads it, so the caller sees what the register kept.
int WriteTable(TCommandContext &c)
{
    const int table = c.Props.Int(D::TableNumber);
    const int row = c.Props.Int(D::RowNumber);
    const int field = c.Props.Int(D::FieldNumber);
    c.Request = Address(table, row, field);
    const TFieldDef *def = nullptr;
    if (const int code = c.Register.Tables().Field(table, field, def))
        return code;
    if (def->Service && c.Props.Int(D::Password) != ServiceAccess::TablePassword)
        return ResultCode::WrongPassword;
    const bool asText = def->IsString || c.Props.WrittenAfter(D::ValueOfFieldString, D::ValueOfFieldInteger);
    OleVariant value = c.Props.Value(D::ValueOfFieldInteger);
    if (asText)
        if (const int code = TDeviceTables::ValueOfText(*def, c.Props.Str(D::ValueOfFieldString), value))
            return code;
    if (const int code = c.Register.WriteField(table, row, field, value))
        return code;
    c.Changed = true;
    return ReadBack(c, table, row, field, *def);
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
    SetFieldStruct(c.Props, *def);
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
