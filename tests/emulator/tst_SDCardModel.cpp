/*
 * Tests the emulated register's memory card through the driver. LoadBlock fills the driver's file
 * type, block number and block data and sends one block, and CardFile reads back what the default
 * register's card then holds. init resets the emulator to its default model, which has a card,
 * before each test. The tests cover block order, a file completed by its exact size, the raw
 * format command, and a model with no card.
 */
#include "CodePage.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"

#include <QLabel>
#include <QTest>

namespace {

// The file type the tests load into. File type 0 is the one the properties dialog names the
// loader.
constexpr int Firmware = 1;

int LoadBlock(TTarvin &d, int type, int number, const QByteArray &data)
{
    d.FileType = type;
    d.BlockNumber = number;
    // BlockData is a text property, so the bytes pass through the code page on the way in.
    d.BlockData = AnsiToString(data);
    return d.LoadBlockOnSDCard();
}

const TSDCard::TFile *CardFile(int type)
{
    // Null while the card holds no file of that type, as the tests below expect.
    return Emulator().DefaultRegister()->SDCard().File(type);
}

} // namespace

// The memory card: files in order from block 0, whole at a closing block or their exact size; the raw
// FE 04 formats it; the older model has no card.
class TestSDCardModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
    }

    void blocksAreTakenOnlyInOrder_data();
    void blocksAreTakenOnlyInOrder();
    void fileOfExactSizeIsWholeWithoutClosingBlock();
    void formatEmptiesTheCard();
    void modelWithoutCardRefuses();
};

void TestSDCardModel::blocksAreTakenOnlyInOrder_data()
{
    QTest::addColumn<QStringList>("blocks");  // block numbers, each of 128 bytes; "n.": an empty block n, "ns": one of a byte
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<int>("size");            // what the card then holds; -1: no file
    QTest::addColumn<bool>("complete");
    QTest::newRow("in order, closed") << QStringList{"0", "1", "2."} << QList<int>{0, 0, 0} << 256 << true;
    QTest::newRow("a gap") << QStringList{"0", "2"} << QList<int>{0, 51} << 128 << false;
    QTest::newRow("a repeat") << QStringList{"0", "1", "1"} << QList<int>{0, 0, 51} << 256 << false;
    QTest::newRow("not from 0") << QStringList{"1"} << QList<int>{51} << -1 << false;
    QTest::newRow("empty from 0") << QStringList{"0."} << QList<int>{51} << -1 << false;
    QTest::newRow("block 0 starts anew") << QStringList{"0", "1", "0"} << QList<int>{0, 0, 0} << 128 << false;
    QTest::newRow("data after a short block") << QStringList{"0s", "1"} << QList<int>{0, 51} << 1 << false;
    QTest::newRow("closed after a short block") << QStringList{"0s", "1."} << QList<int>{0, 0} << 1 << true;
    QTest::newRow("nothing after the closing block") << QStringList{"0", "1.", "2"} << QList<int>{0, 0, 51} << 128 << true;
}

void TestSDCardModel::blocksAreTakenOnlyInOrder()
{
    QFETCH(QStringList, blocks);
    QFETCH(QList<int>, results);
    QFETCH(int, size);
    QFETCH(bool, complete);
    TTarvin d;
    for (int i = 0; i < blocks.size(); ++i) {
        QString number = blocks[i];
        // The suffix picks the block's length. For example, "2." gives 0 bytes, "0s" gives 1 and a
        // bare "1" gives 128. chop then strips the one-character suffix so toInt reads the number:
        // "0s" becomes "0".
        const int size = number.endsWith(u'.') ? 0 : number.endsWith(u's') ? 1 : 128;
        number.chop(size == 128 ? 0 : 1);
        // 0x98 stands for itself in the code page: every byte survives the text property.
        const QByteArray data(size, char(0x97 + i));
        QCOMPARE(LoadBlock(d, Firmware, number.toInt(), data), results[i]);
    }
    const TSDCard::TFile *file = CardFile(Firmware);
    // -1 stands for no file, matching the size column.
    QCOMPARE(file ? int(file->Data.size()) : -1, size);
    QCOMPARE(file && file->Complete, complete);
}

void TestSDCardModel::fileOfExactSizeIsWholeWithoutClosingBlock()
{
    TTarvin d;
    // 0x7000 bytes is 28672, so the loop sends 224 full blocks and no closing block. The file must
    // still be complete because it has reached its exact size.
    const QByteArray loader(0x7000, '\xA5');
    for (int block = 0; block * 128 < loader.size(); ++block)
        QCOMPARE(LoadBlock(d, 0, block, loader.mid(block * 128, 128)), 0);
    QVERIFY(CardFile(0)->Complete);
    QCOMPARE(CardFile(0)->Data, loader);
    QCOMPARE(CardFile(Firmware), nullptr);
    // A 3-byte block 0 starts the firmware file without closing it, so the dialog reports it as
    // incomplete.
    QCOMPARE(LoadBlock(d, Firmware, 0, "abc"), 0);
    TfmEmulatorProperties dialog;
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblSDCard"))->text(),
             QStringLiteral("загрузчик: 28672 байт\nпрошивка: 3 байт, не полностью"));
}

void TestSDCardModel::formatEmptiesTheCard()
{
    TTarvin d;
    QCOMPARE(LoadBlock(d, Firmware, 0, "abc"), 0);
    d.BinaryConversion = 1;
    // With BinaryConversion set, both the request and the reply are hex text.
    d.TransferBytes = QStringLiteral("FE 04 00 00 00 00");
    QCOMPARE(d.ExchangeBytes(), 0);
    QCOMPARE(d.TransferBytes(), QStringLiteral("FE 04 00"));
    QCOMPARE(CardFile(Firmware), nullptr);
}

void TestSDCardModel::modelWithoutCardRefuses()
{
    Emulator().Reset(ModelProfile("fm"));
    RegisterEmulatedTarvin();
    TTarvin d;
    // The card-less model refuses both the block load and the raw command with the same code.
    QCOMPARE(LoadBlock(d, Firmware, 0, "abc"), 55);
    d.BinaryConversion = 1;
    d.TransferBytes = QStringLiteral("FE 04 00 00 00 00");
    QCOMPARE(d.ExchangeBytes(), 55);
}

REGISTER_TEST(TestSDCardModel)

#include "tst_SDCardModel.moc"
