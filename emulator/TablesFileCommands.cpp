// The driver's saving and loading of every device table through a file of its own (TablesFile.h).
#include "FileWrites.h"
#include "RegisterTables.h"
#include "RegularFile.h"
#include "ResultCodes.h"

#include <QFile>

namespace {

namespace D = TarvinDispId;
using M = TTarvinMethod;

// Every table of a register is some tens of kilobytes as text: a file far larger is no tables file,
// and reading it whole would hold the program and its memory for nothing.
constexpr qint64 MaxTablesFileSize = 16 * 1024 * 1024;

int ExportTables(TDriverContext &c)
{
    const QString fileName = c.Props.Str(D::FileName);
    if (fileName.isEmpty())
        return ResultCode::BadParameters;
    std::optional<TDeviceTables> tables;
    if (const int code = ReadRegisterTables(c, tables))
        return code;
    QString problem;
    if (!SaveFileWhole(fileName, TablesFile::Write(*tables), problem)) {
        c.Description = QStringLiteral("Ошибка записи файла \"%1\": %2").arg(fileName, problem);
        return ResultCode::FileWriteFailed;
    }
    return 0;
}

// All of the file or nothing: the whole file is checked before a field is written.
int ImportTables(TDriverContext &c)
{
    const QString fileName = c.Props.Str(D::FileName);
    QFile file(fileName);
    QString reason;
    if (!OpenRegularFile(file, MaxTablesFileSize, reason)) {
        c.Description = QStringLiteral("Ошибка чтения файла \"%1\": %2").arg(fileName, reason);
        return ResultCode::FileReadFailed;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError || data.size() > MaxTablesFileSize) {
        c.Description = QStringLiteral("Ошибка чтения файла \"%1\": %2").arg(fileName, file.errorString());
        return ResultCode::FileReadFailed;
    }
    std::optional<TDeviceTables> tables;
    if (const int code = ReadRegisterTables(c, tables))
        return code;
    QList<TablesFile::TCell> cells;
    if (!TablesFile::Read(data, *tables, cells, c.Description))
        return ResultCode::BadParameters;
    return WriteRegisterCells(c, cells);
}

} // namespace

void AddTablesFileCommands(TDriverTable &table)
{
    table[int(M::ExportTables)] = ExportTables;
    table[int(M::ImportTables)] = ImportTables;
}
