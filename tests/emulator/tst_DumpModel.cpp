/*
 * Checks the emulated register's memory dump. A DampRequest for the unit in DeviceCode sets
 * DataBlockNumber to the block count. After that, each GetData hands out one block:
 * DataBlockNumber names it and DataBlock holds its bytes. Once the blocks run out or the stream is
 * interrupted, later calls return 88. The tests also check which units each model profile takes,
 * that the executable image equals DumpImage for the default profile, and the names the driver
 * gives units.
 */
#include "CodePage.h"
#include "Emulator.h"
#include "MemoryDump.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

constexpr int Clock = 3;
constexpr int ProgramMemory = 6;
constexpr int Executable = 10;

// Every block of the dump in turn, or what the first refusal left.
QByteArray ReadWhole(TTarvin &d, int blocks)
{
    QByteArray image;
    for (int i = 0; i < blocks; ++i) {
        // Stops at the first nonzero GetData, so a stream that ends early yields a shorter image
        // and the comparisons after it fail on size rather than on stale blocks.
        if (d.GetData() != 0)
            return image;
        // DataBlock comes back as a string; StringToAnsi turns it back into bytes, so sizes below
        // count bytes.
        image += StringToAnsi(d.DataBlock());
    }
    return image;
}

} // namespace

// The register's memory dumps: a unit requested, its blocks handed out in order, the stream
// interrupted; units by model; fixed images.
class TestDumpModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
    }

    void blocksComeInOrderThenRefuse()
    {
        TTarvin d;
        d.DeviceCode = Clock;
        QCOMPARE(d.DampRequest(), 0);
        // Right after the request DataBlockNumber holds the count, 3; after each GetData it holds
        // the index of the block just handed out, 0 to 2.
        QCOMPARE(d.DataBlockNumber(), 3);
        for (int number = 0; number < 3; ++number) {
            QCOMPARE(d.GetData(), 0);
            QCOMPARE(d.DataBlockNumber(), number);
            QCOMPARE(StringToAnsi(d.DataBlock()).size(), 32);
        }
        // A fourth GetData past the last block gets 88; interrupting succeeds once, returns 88
        // with no stream left, and GetData still refuses.
        QCOMPARE(d.GetData(), 88);
        QCOMPARE(d.InterruptDataStream(), 0);
        QCOMPARE(d.InterruptDataStream(), 88);
        QCOMPARE(d.GetData(), 88);
    }

    void imageIsFixedAndEndsInAShortBlock()
    {
        TTarvin d;
        d.DeviceCode = Executable;
        QCOMPARE(d.DampRequest(), 0);
        const int blocks = d.DataBlockNumber();
        // 0x4000 bytes fill 512 blocks of 32; the extra 100 bytes take 4 more (three full, 96
        // bytes, and a last of 4), so 516 blocks and a short final one.
        QCOMPARE(blocks, 0x4000 / 32 + 4);
        const QByteArray first = ReadWhole(d, blocks);
        QCOMPARE(first.size(), 0x4000 + 100);
        QCOMPARE(first, *DumpImage(DefaultModelProfile(), Executable));
        // A request anew starts from block 0 with the same bytes.
        QCOMPARE(d.DampRequest(), 0);
        QCOMPARE(ReadWhole(d, blocks), first);
        d.DeviceCode = ProgramMemory;
        QCOMPARE(d.DampRequest(), 0);
        // Program memory read over 4 blocks, 128 bytes, differs from the executable image's first
        // 128, so the units give different images.
        QVERIFY(ReadWhole(d, 4) != first.left(128));
    }

    void unitsFollowTheModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("blocks");
        QTest::newRow("storage model, no fiscal memory") << "fs-net" << 1 << 51 << 0;
        QTest::newRow("storage model, Linux image") << "fs-net" << 9 << 0 << 2048;
        QTest::newRow("another, no Linux image") << "fs-new" << 9 << 51 << 0;
        QTest::newRow("fiscal memory's check, nothing to hand out") << "fm" << 0 << 0 << 0;
        QTest::newRow("unknown unit") << "fm" << 0x55 << 51 << 0;
    }
    void unitsFollowTheModel()
    {
        QFETCH(QString, model);
        QFETCH(int, device);
        QFETCH(int, result);
        QFETCH(int, blocks);
        Emulator().Reset(ModelProfile(model));
        TTarvin d;
        d.DeviceCode = device;
        // Where the request is refused with 51, the GetData after it also refuses, so no stream
        // was opened; where it succeeds the block count is checked.
        QCOMPARE(d.DampRequest(), result);
        if (result == 0)
            QCOMPARE(d.DataBlockNumber(), blocks);
        else
            QCOMPARE(d.GetData(), 88);
    }

    void driverNamesTheUnit()
    {
        TTarvin d;
        d.DeviceCode = 134;
        // 134 has its own name, while 0x55, a code DampRequest refuses, gets the unknown-device
        // text.
        QCOMPARE(d.DeviceCodeDescription(), QStringLiteral("Память программ КЯ"));
        d.DeviceCode = 0x55;
        QCOMPARE(d.DeviceCodeDescription(), QStringLiteral("Неизвестное устройство"));
    }
};

REGISTER_TEST(TestDumpModel)
#include "tst_DumpModel.moc"
