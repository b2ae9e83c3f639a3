// A 0x78001-byte firmware file written to the memory card through "SD-карта", beside the same 3841
// blocks loaded by bare driver calls. Goal: the page within 1.2 times the bare calls.
#include "CodePage.h"
#include "PageBenchmarks.h"
#include "ServicePages.h"
#include "fmuSDCard.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One byte past a multiple of BlockSize: 0x78000 is 3840 blocks of 128, so the last block carries
// a single byte.
constexpr int FileSize = 0x78001;
constexpr int BlockSize = 128;

QByteArray FirmwareBytes()
{
    QByteArray data(FileSize, 0);
    // The byte is i*7 cut to a char; 7 is odd, so every run of 256 bytes holds each byte value
    // once.
    for (int i = 0; i < FileSize; ++i)
        data[i] = char(i * 7);
    return data;
}

void BM_PageWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("firmware.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(FirmwareBytes()) != FileSize) {
        state.SkipWithError("cannot write the firmware file");
        return;
    }
    file.close();
    TfmSDCard page;
    // The same file is written again in each iteration.
    for (auto _ : state)
        page.WriteFile(path, TfmSDCard::FirmwareFile);
    // This is checked once after the loop, so it sees only the last write's result.
    if (!Emulator().DefaultRegister()->SDCard().File(TfmSDCard::FirmwareFile)->Complete)
        state.SkipWithError("the file did not arrive whole");
}
BENCHMARK(BM_PageWrite)->Unit(benchmark::kMillisecond);

void BM_BareBlocks(benchmark::State &state)
{
    const QByteArray data = FirmwareBytes();
    QStringList blocks;
    // The blocks are made before timing starts; mid() on the last offset gives its one byte.
    for (int offset = 0; offset < FileSize; offset += BlockSize)
        blocks << AnsiToString(data.mid(offset, BlockSize));
    TDriver &d = Driver();
    for (auto _ : state) {
        // The file type is set again in each pass, and BlockNumber then runs from 0 up to the last
        // block.
        d.FileType = TfmSDCard::FirmwareFile;
        for (int i = 0; i < blocks.size(); ++i) {
            d.BlockNumber = i;
            d.BlockData = blocks[i];
            benchmark::DoNotOptimize(d.LoadBlockOnSDCard());
        }
    }
}
BENCHMARK(BM_BareBlocks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmarks(argc, argv);
}
