// A client firm's parameter file of 1 MB, its attributes after many filler lines, read by
// LoadFromZeltFile beside a bare read of the same file and its code-page conversion. Goal: within 3 times.
#include "CodePage.h"
#include "RegParams.h"
#include "ZeltFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char *const Attributes[] = {
    "наименование пользователя: ООО Ромашка", "Адрес: Москва", "ИНН пользователя: 7704358518",
    "рег. номер ККТ: 0000000001024286", "системы налогообложения: 2", "Признак банковского агента: 1",
    "Признак банковского субагента: 0", "признак платежного агента: 1", "Признак платежного субагента: 0",
    "автономный режим: 0", "признак АС БСО: 1", "признак шифрования: 1", "автоматический режим: 1",
    "признак услуги: 0", "признак расчетов в интернете: 0", "признак лотереи: 1", "признак развозной торговли: 0",
    "признак продажи подакцизных товаров: 1", "признак проведения игр: 0", "признак платежный терминал: 1",
    "признак установки принтера в автомате: 1", "место расчетов: Магазин", "наименование ОФД: ОФД",
    "ИНН ОФД: 7704211201", "Сервер ОФД: ofd.example", "Порт: 7777"};

// Just under the largest file read; the filler is what a careless export might put before the data.
QString MakeFile(const QTemporaryDir &dir)
{
    QByteArray tail;
    for (const char *attribute : Attributes)
        tail += StringToAnsi(QString::fromUtf8(attribute)) + "\r\n";
    QByteArray data;
    const QByteArray filler = StringToAnsi(QStringLiteral("Строка заполнения без атрибута, номер "));
    for (int n = 0; data.size() + tail.size() + 64 < MaxZeltFileSize; ++n)
        data += filler + QByteArray::number(n) + "\r\n";
    data += tail;
    const QString fileName = dir.filePath(QStringLiteral("params.txt"));
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return fileName;
}

void BM_LoadFromZeltFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = MakeFile(dir);
    for (auto _ : state) {
        TRegParams params;
        LoadFromZeltFile(params, fileName);
        benchmark::DoNotOptimize(params.OFDPort);
    }
}
BENCHMARK(BM_LoadFromZeltFile)->Unit(benchmark::kMillisecond);

void BM_ReadAndConvert(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = MakeFile(dir);
    for (auto _ : state) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("the file cannot be read");
        const QString text = AnsiToString(file.readAll());
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_ReadAndConvert)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
