#pragma once

#include "DeviceTables.h"

#include <QByteArray>
#include <QString>

// The emulated driver's file of device tables (ExportTables, ImportTables): UTF-8 lines ending in
// CR LF, the header "table;row;field;value", then a line per field: its table, row and field numbers,
// and its value, a number in unsigned decimal, a text in double quotes with inner quotes doubled.
namespace TablesFile {

// Every field of every row of every table, in ascending order.
QByteArray Write(const TDeviceTables &tables);

// A cell the file gives, its value as TDeviceTables::WriteText takes it.
struct TCell
{
    int Table;
    int Row;
    int Field;
    QString Text;
};

// The file's cells, any of the tables' fields in any order, a field given twice taking its last value
// (LF alone ends a line too). False with the
// reason, naming the line, when any line is not one of the tables' fields with a value it takes; the
// whole file is checked against `tables` before anything is changed.
bool Read(const QByteArray &data, const TDeviceTables &tables, QList<TCell> &cells, QString &problem);

} // namespace TablesFile
