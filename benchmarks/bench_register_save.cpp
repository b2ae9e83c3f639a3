// The register's save after one more document, with an archive of one document or of ten thousand
// before it. Goal: the save after the 10,000th document within 2 times the save after the first.
#include "EmulatedRegister.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A receipt of a few items, about the size the register's receipts are.
TArchivedDocument Receipt(int number)
{
    TArchivedDocument document;
    document.Number = number;
    document.Type = 3;
    document.DateTime = QDateTime(QDate(2026, 12, 14), QTime(10, 0)).addSecs(number);
    document.Summ = Currency::FromInt(179);
    document.FiscalSign = quint32(number) * 2654435761u;
    document.CheckType = 1;
    document.Tlv = QByteArray(180, '\x5A');
    return document;
}

void BM_SaveAfterDocument(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.json"));
    TEmulatedRegister device(QStringLiteral("0000000000012345"), {});
    device.SetStatePath(path);
    TDocumentArchive &archive = device.State().Archive;
    for (int number = 1; number < state.range(0); ++number)
        archive.append(Receipt(number));
    // Held through the run, as a program holds it while it sells.
    if (device.LinkOpened() != 0 || !device.Save())
        state.SkipWithError("the register cannot be saved");
    for (auto _ : state) {
        archive.append(Receipt(int(archive.size()) + 1));
        device.State().ReceiptNumber = int(archive.size());
        if (!device.Save())
            state.SkipWithError("the register cannot be saved");
    }
    device.LinkClosed();
    state.counters["store_bytes"] = double(QFileInfo(TRegisterStore::DatabasePath(path)).size());
}
// A fixed count of saves, so the archive grows by the same few documents past each size.
BENCHMARK(BM_SaveAfterDocument)->Arg(1)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
