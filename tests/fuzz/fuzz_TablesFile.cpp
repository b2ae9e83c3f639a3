#include "FuzzSupport.h"
#include "ModelProfile.h"
#include "TablesFile.h"

// A device-table file, any bytes, imported as the driver imports it: it is taken whole, every cell
// written, or refused with a reason and nothing to write; and the export of what it made imports to
// the same tables.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TDeviceTables tables(DefaultModelProfile());
    QList<TablesFile::TCell> cells;
    QString problem;
    if (!TablesFile::Read(bytes, tables, cells, problem)) {
        FUZZ_CHECK(!problem.isEmpty() && cells.isEmpty());
        return 0;
    }
    for (const TablesFile::TCell &cell : cells)
        FUZZ_CHECK(tables.WriteText(cell.Table, cell.Row, cell.Field, cell.Text) == 0);
    const QByteArray exported = TablesFile::Write(tables);
    TDeviceTables again(DefaultModelProfile());
    QList<TablesFile::TCell> all;
    FUZZ_CHECK(TablesFile::Read(exported, again, all, problem));
    for (const TablesFile::TCell &cell : all)
        FUZZ_CHECK(again.WriteText(cell.Table, cell.Row, cell.Field, cell.Text) == 0);
    FUZZ_CHECK(TablesFile::Write(again) == exported);
    return 0;
}
