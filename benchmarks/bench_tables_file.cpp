// An export of every device table repeated to 5 MB, imported as the driver imports it (read, checked
// whole, then written), beside a bare read of the same file and its split into lines. Goal: within 3 times.
#include "ModelProfile.h"
#include "TablesFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype FileSize = 5 * 1024 * 1024;

QString MakeFile(const QTemporaryDir &dir)
{
    const QByteArray exported = TablesFile::Write(TDeviceTables(DefaultModelProfile()));
    // The first line is the header and is kept once; the rest is repeated.
    const qsizetype headerEnd = exported.indexOf('\n') + 1;
    const QByteArray body = exported.mid(headerEnd);
    QByteArray data = exported.left(headerEnd);
    // The file grows only by whole copies of the body and never passes FileSize, so it stays just
    // under 5 MiB.
    while (data.size() + body.size() <= FileSize)
        data += body;
    const QString fileName = dir.filePath(QStringLiteral("tables.csv"));
    QFile file(fileName);
    // If the open fails, nothing is written and ReadFile later marks the run skipped.
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return fileName;
}

QByteArray ReadFile(const QString &fileName, benchmark::State &state)
{
    QFile file(fileName);
    // The run is marked skipped here, but readAll is still returned and the caller goes on with
    // it.
    if (!file.open(QIODevice::ReadOnly))
        state.SkipWithError("the file cannot be read");
    return file.readAll();
}

void BM_ImportTables(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = MakeFile(dir);
    for (auto _ : state) {
        // New tables in each pass, so every import writes onto the profile's defaults rather than
        // onto the last import.
        TDeviceTables tables(DefaultModelProfile());
        QList<TablesFile::TCell> cells;
        QString problem;
        if (!TablesFile::Read(ReadFile(fileName, state), tables, cells, problem))
            state.SkipWithError("the export is refused");
        // The cells are written only after Read has gone through the whole file.
        for (const TablesFile::TCell &cell : cells)
            tables.WriteText(cell.Table, cell.Row, cell.Field, cell.Text);
        benchmark::DoNotOptimize(cells.size());
    }
}
BENCHMARK(BM_ImportTables)->Unit(benchmark::kMillisecond);

void BM_ReadAndSplit(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = MakeFile(dir);
    for (auto _ : state) {
        // The baseline reads the file and splits it into lines; nothing is parsed.
        const QList<QByteArray> lines = ReadFile(fileName, state).split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
