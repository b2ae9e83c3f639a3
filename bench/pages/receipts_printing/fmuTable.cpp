/*
 * Builds the device-tables page. Spin edits give a table, row and field number, and the buttons
 * send them to the driver. The field's structure, and on read or write its value, go to the memo
 * and the value edit. Reading and writing both set the full address through SetFieldAddress and
 * then show the value through ShowFieldValue. The structure requests set only the numbers they
 * need. The file buttons pass the edited file name, and the tables dialog gets the page window as
 * its parent.
 */
#include "fmuTable.h"

#include "FileDialogs.h"
#include "MessageBoxes.h"
#include "bench/core/untDriver.h"
#include "gnugettext.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {

// Builds "Name: value", with the name translated through GetRes.
QString NameValue(TResText name, const QString &value)
{
    return GetRes(name) + QStringLiteral(": ") + value;
}

// A nonzero FieldType means a string field, and zero means a number field.
QString FieldTypeText(bool isString)
{
    return isString ? GetRes("Тип поля: строка") : GetRes("Тип поля: число");
}

// The bounds travel as Integer: a 4-byte field's maximum past 2147483647 is shown as the unsigned
// number it stands for.
void AddBounds(TMemoLines &lines, TDriver &d)
{
    // The unsigned cast turns a raw -1 into 4294967295, so a 4-byte maximum is not shown as
    // negative.
    lines.Add(NameValue(N_("Мин. значение"), QString::number(quint32(d.MINValueOfField()))));
    lines.Add(NameValue(N_("Макс. значение"), QString::number(quint32(d.MAXValueOfField()))));
}

// Adds name, type and size, plus the bounds for number fields only, since string fields have none.
void AddFieldLines(TMemoLines &lines, TDriver &d)
{
    lines.Add(NameValue(N_("Название поля"), d.FieldName()));
    lines.Add(FieldTypeText(d.FieldType()));
    lines.Add(NameValue(N_("Размер поля"), QString::number(d.FieldSize())));
    if (!d.FieldType())
        AddBounds(lines, d);
}

// Like AddFieldLines, but under a heading, with the name and size indented by four spaces.
void AddWrittenFieldLines(TMemoLines &lines, TDriver &d)
{
    lines.Add(GetRes("Структура поля") + QLatin1Char(':'));
    lines.Add(QStringLiteral("    ") + NameValue(N_("Название поля"), d.FieldName()));
    lines.Add(FieldTypeText(d.FieldType()));
    lines.Add(QStringLiteral("    ") + NameValue(N_("Размер поля"), QString::number(d.FieldSize())));
    if (!d.FieldType())
        AddBounds(lines, d);
}

} // namespace

TfmTable::TfmTable(QWidget *parent) : TReportPage({0, 0}, "Memo", parent)
{
    seTableNumber = Panel().Spin({"seTableNumber", "Номер таблицы:", SpinIntMin, SpinIntMax, 1});
    seRowNumber = Panel().Spin({"seRowNumber", "Номер ряда:", SpinIntMin, SpinIntMax, 1});
    seFieldNumber = Panel().Spin({"seFieldNumber", "Номер поля:", SpinIntMin, SpinIntMax, 1});
    edtValue = Panel().Edit({"edtValue", "Значение:", "0123456789012345678901234567890123456789"});
    edtFileName = Panel().EditButton({"edtFileName", "Имя файла:"}, "btnOpenFile", "...", [this] { btnOpenFileClick(); });
    using P = TfmTable;
    Panel().Buttons<P>(this, {
        {"btnGetTableStruct", "Получить структуру таблицы", "GetTableStruct", &P::btnGetTableStructClick},
        {"btnGetFieldStruct", "Получить структуру поля", "GetFieldStruct", &P::btnGetFieldStructClick},
        {"btnReadTable", "Прочитать таблицу", "ReadTable", &P::btnReadTableClick},
        {"btnWriteTable", "Записать таблицу", "WriteTable", &P::btnWriteTableClick},
        {"btnInitTable", "Инициализировать таблицы", "InitTable", &P::btnInitTableClick},
        {"btnShowTablesDlg", "Редактирование таблиц...", "ShowTablesDlg", &P::btnShowTablesDlgClick},
        {"btnExportTables", "Сохранить таблицы в файл", "ExportTables", &P::btnExportTablesClick},
        {"btnImportTables", "Загрузить таблицы из файла", "ImportTables", &P::btnImportTablesClick},
    });
}

void TfmTable::SetFieldAddress()
{
    TDriver &d = Driver();
    d.TableNumber = seTableNumber->value();
    d.FieldNumber = seFieldNumber->value();
    d.RowNumber = seRowNumber->value();
}

void TfmTable::ShowFieldValue()
{
    TDriver &d = Driver();
    // Number fields are shown unsigned, like their bounds; string fields show the driver's text.
    edtValue->setText(d.FieldType() ? d.ValueOfFieldString() : QString::number(quint32(d.ValueOfFieldInteger())));
}

void TfmTable::btnGetTableStructClick()
{
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        d.TableNumber = seTableNumber->value();
        // Only the table number is sent. After a successful call, RowNumber and FieldNumber read
        // back as the table's row and field counts. On a nonzero result nothing is added.
        if (d.GetTableStruct() != 0)
            return;
        lines.Add(NameValue(N_("Название таблицы"), d.TableName()));
        lines.Add(GetRes("Количество рядов: ") + QString::number(d.RowNumber()));
        lines.Add(NameValue(N_("Количество полей"), QString::number(d.FieldNumber())));
    });
}

void TfmTable::btnGetFieldStructClick()
{
    Report([&](TMemoLines &lines) {
        TDriver &d = Driver();
        d.TableNumber = seTableNumber->value();
        d.FieldNumber = seFieldNumber->value();
        // The row number is not sent, because a field's structure is the same in every row.
        if (d.GetFieldStruct() == 0)
            AddFieldLines(lines, d);
    });
}

void TfmTable::btnReadTableClick()
{
    Report([&](TMemoLines &lines) {
        SetFieldAddress();
        TDriver &d = Driver();
        // The qualified call runs TTarvin's ReadTable directly, not any override in TDriver. The
        // memo and value stay untouched when it fails.
        if (d.TTarvin::ReadTable() != 0)
            return;
        AddFieldLines(lines, d);
        ShowFieldValue();
    });
}

void TfmTable::btnWriteTableClick()
{
    // Written as text whatever the field's type: the driver converts it.
    Report([&](TMemoLines &lines) {
        SetFieldAddress();
        TDriver &d = Driver();
        d.ValueOfFieldString = edtValue->text();
        // Also qualified to TTarvin. On success, the structure lines and the value come from the
        // field just written.
        if (d.TTarvin::WriteTable() != 0)
            return;
        AddWrittenFieldLines(lines, d);
        ShowFieldValue();
    });
}

void TfmTable::btnInitTableClick()
{
    RunAction(this, [&] {
        // Tables are initialised only when the user answers yes.
        if (MessageBoxes().WarnYesNo(this, GetRes("Вы уверены?"), GetRes("Инициализировать таблицы"), false))
            Driver().InitTable();
    });
}

void TfmTable::btnShowTablesDlgClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        // The page window's native id becomes the driver dialog's parent.
        d.ParentWnd = int(window()->winId());
        d.ShowTablesDlg();
    });
}

void TfmTable::btnExportTablesClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.FileName = edtFileName->text();
        d.ExportTables();
    });
}

void TfmTable::btnImportTablesClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        d.FileName = edtFileName->text();
        d.ImportTables();
    });
}

void TfmTable::btnOpenFileClick()
{
    RunHandler(this, [&] {
        // A save dialog, because the same name also serves export, which writes the file.
        // Cancelling returns an empty name and leaves the field unchanged.
        const QString fileName = AskSaveFileName(
            this, {"dlgOpenFile", {QStringLiteral("CSV (*.csv)"), QStringLiteral("ALL (*.*)")}, QStringLiteral("csv"),
                   edtFileName->text()});
        if (!fileName.isEmpty())
            edtFileName->setText(fileName);
    });
}
