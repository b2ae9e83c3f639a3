/*
 * Tests the marking-code commands of the emulated fiscal storage through the driver: checking a
 * code against queued marking-server answers, then accepting, declining and clearing the results.
 * It also covers sending a code for the current item and the notification a marked sale leaves.
 * That notification is read in blocks, confirmed by its checksum and kept across a reload of the
 * register's state. Each test starts from a reset emulator with the default register made fiscal
 * and the clock fixed, so a notification's time is known. A code must be checked and accepted
 * before it is sent for an item in an open receipt.
 */
#include "BinUtils.h"
#include "Clock.h"
#include "CodePage.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MarkedSale.h"
#include "RegisterSteps.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using TMarkingCall = std::function<int(TTarvin &)>;

// The register every driver in these tests talks to.
TEmulatedRegister &Device()
{
    return *Emulator().DefaultRegister();
}

// The notification begun and read block by block to its size; the offsets of the blocks.
QByteArray ReadWhole(TTarvin &driver, QList<int> &offsets)
{
    QByteArray data;
    Ok(driver.FNBeginReadNotifications());
    const int size = driver.NotificationSize();
    // Reading stops once the declared size is reached. The cap of ten blocks ends the loop if
    // blocks stop adding bytes.
    while (data.size() < size && offsets.size() < 10) {
        Ok(driver.FNReadNotificationBlock());
        offsets << driver.DataOffset();
        // DataBlock is text, so it is turned back into bytes with StringToAnsi before the checksum
        // is taken.
        data += StringToAnsi(driver.DataBlock());
    }
    return data;
}

int Item(TTarvin &driver)
{
    // One item at price 100, quantity 1, with Tax1 set. It leaves a receipt open, which is why
    // later sends are refused with 2 and not 88.
    driver.CheckType = 1;
    driver.Price = Currency::FromInt(100);
    driver.Quantity = 1;
    driver.Tax1 = 1;
    return driver.FNOperation();
}

} // namespace

// The storage's marking codes: checked, accepted, sent for an item and sold; the notifications of the
// sales read in blocks and confirmed.
class TestMarkingCodes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checkFollowsTheMarkingServer_data();
    void checkFollowsTheMarkingServer();
    void refusedWithoutWhatItNeeds_data();
    void refusedWithoutWhatItNeeds();
    void itemCodeStaysWithTheCurrentItem();
    void saleLeavesANotificationReadInBlocks();
    void confirmationTakesTheNotificationsCheckSum();
    void tagAsTLVIsItsBytesInHex_data();
    void tagAsTLVIsItsBytesInHex();
    void notificationsOutliveARestart();
};

void TestMarkingCodes::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(Device());
    // A fixed moment, so the notification's time can be compared exactly.
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5)); });
}

void TestMarkingCodes::cleanup()
{
    SetNowFunction({});
}

void TestMarkingCodes::checkFollowsTheMarkingServer_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("answer");
    // Each row queues one marking-server answer. In the not asked row it is -1 and no TLV answer
    // comes back. The status saved on acceptance differs from row to row.
    QTest::newRow("not asked") << -1 << 0 << 2 << 0x13 << "";
    QTest::newRow("answered") << 0 << 0x0F << 4 << 0x0F << "3A0801000F";
    QTest::newRow("answer refused") << 32 << 2 << 4 << 0x03 << "";
    QTest::newRow("no answer in time") << 255 << 0 << 3 << 0x03 << "";
}

void TestMarkingCodes::checkFollowsTheMarkingServer()
{
    QFETCH(int, server);
    QFETCH(int, status);
    QFETCH(int, stage);
    QFETCH(int, saved);
    QFETCH(QString, answer);
    Emulator().Script().QueueMarkingServerAnswers({server});
    TTarvin driver;
    driver.BarCode = MarkingCode();
    driver.ItemStatus = 1;
    // The local check gives the same result in every row, so only the server's part differs.
    Ok(driver.FNCheckItemBarcode());
    QCOMPARE(driver.CheckItemLocalResult(), 3);
    QCOMPARE(driver.CheckItemLocalError(), 0);
    QCOMPARE(driver.MarkingType2(), 4);
    QCOMPARE(driver.KMServerErrorCode(), server);
    QCOMPARE(driver.KMServerCheckingStatus(), status);
    QCOMPARE(driver.TLVDataHex(), answer);
    Ok(driver.FNGetMarkingCodeWorkStatus());
    QCOMPARE(driver.MCCheckStatus(), stage);
    QCOMPARE(driver.MCCommandFlags(), 0x0B);
    // Accepting stores the checked result. The status read back is the saved one, and the work
    // status moves to stage 1 with one result held.
    Ok(driver.FNAcceptMakringCode());
    QCOMPARE(driver.KMServerCheckingStatus(), saved);
    Ok(driver.FNGetMarkingCodeWorkStatus());
    QCOMPARE(driver.MCCheckStatus(), 1);
    QCOMPARE(driver.MCCheckResultSavedCount(), 1);
    // Clearing the buffer empties the held results.
    Ok(driver.FNMarkingClearBuffer());
    Ok(driver.FNGetMarkingCodeWorkStatus());
    QCOMPARE(driver.MCCheckResultSavedCount(), 0);
}

void TestMarkingCodes::refusedWithoutWhatItNeeds_data()
{
    QTest::addColumn<TMarkingCall>("call");
    QTest::addColumn<int>("code");
    // Each row sets up what its call lacks, then returns that call's code. The codes are 88
    // outside a receipt, 2 when the code was never checked or was declined, and 9 for measured
    // goods without a quantity.
    QTest::newRow("item code outside a receipt") << TMarkingCall([](TTarvin &d) {
        d.MarkingType = 17677;
        d.BarCode = QStringLiteral("4600439931256");
        return d.FNSendItemCodeData();
    }) << 88;
    QTest::newRow("code sent outside a receipt") << TMarkingCall([](TTarvin &d) { return d.FNSendItemBarcode(); }) << 88;
    QTest::newRow("accepted unchecked") << TMarkingCall([](TTarvin &d) { return d.FNAcceptMakringCode(); }) << 2;
    QTest::newRow("declined unchecked") << TMarkingCall([](TTarvin &d) { return d.FNDeclineMarkingCode(); }) << 2;
    QTest::newRow("sent unchecked") << TMarkingCall([](TTarvin &d) {
        Ok(Item(d));
        d.BarCode = MarkingCode();
        return d.FNSendItemBarcode();
    }) << 2;
    QTest::newRow("sent declined") << TMarkingCall([](TTarvin &d) {
        d.BarCode = MarkingCode();
        d.ItemStatus = 1;
        Ok(d.FNCheckItemBarcode());
        Ok(d.FNDeclineMarkingCode());
        // Declining discards the check, so even inside a receipt the send is refused.
        Ok(Item(d));
        return d.FNSendItemBarcode();
    }) << 2;
    QTest::newRow("measured goods checked without their quantity") << TMarkingCall([](TTarvin &d) {
        d.BarCode = MarkingCode();
        d.ItemStatus = 2;
        // An empty TLVDataHex leaves out the quantity that measured goods need.
        d.TLVDataHex = QString();
        return d.FNCheckItemBarcode();
    }) << 9;
}

void TestMarkingCodes::refusedWithoutWhatItNeeds()
{
    QFETCH(TMarkingCall, call);
    QFETCH(int, code);
    TTarvin driver;
    QCOMPARE(call(driver), code);
}

void TestMarkingCodes::itemCodeStaysWithTheCurrentItem()
{
    TTarvin driver;
    Ok(Item(driver));
    driver.MarkingType = 17677;
    driver.BarCode = QStringLiteral("4600439931256");
    // The code goes to the last item of the open document as its last tag, 1162.
    Ok(driver.FNSendItemCodeData());
    QCOMPARE(Device().Document().ItemTags().last().last().Text(), "1162:8=45 0D 04 2F 1F 96 81 78");
}

void TestMarkingCodes::saleLeavesANotificationReadInBlocks()
{
    TTarvin driver;
    Ok(SellMarkedGoods(driver));
    Ok(driver.FNGetMarkingCodeWorkStatus());
    // The sale used up the accepted result, and one message now waits for the server.
    QCOMPARE(driver.MCCheckResultSavedCount(), 0);
    QCOMPARE(driver.MessageCount(), 1);
    QList<int> offsets;
    const QByteArray data = ReadWhole(driver, offsets);
    QCOMPARE(driver.NotificationCount(), 1);
    QCOMPARE(driver.NotificationNumber(), 1);
    // Blocks come 64 bytes apart, so three reads cover the notification.
    QCOMPARE(offsets, QList<int>({0, 64, 128}));
    QCOMPARE(data.size(), driver.NotificationSize());
    // The checksum read from the header covers every byte except the two that left(2) + mid(4)
    // skip.
    QCOMPARE(quint16(BinToInt(data, 3, 2)), CRCCITT16(data.left(2) + data.mid(4)));
    QVERIFY(data.contains(StringToAnsi(MarkingCode())));
    // Reading past the end is refused with 8.
    QCOMPARE(driver.FNReadNotificationBlock(), 8);
    Ok(driver.FNGetKMServerExchangeStatus());
    QCOMPARE(driver.MessageState(), 2);  // read whole, waiting for its ticket
    QCOMPARE(driver.MessageNumber(), 1);
    // Its time is the fixed clock's.
    QCOMPARE(driver.Time().ToDateTime().time(), QTime(12, 0, 5));
}

void TestMarkingCodes::confirmationTakesTheNotificationsCheckSum()
{
    TTarvin driver;
    Ok(SellMarkedGoods(driver));
    QList<int> offsets;
    const QByteArray data = ReadWhole(driver, offsets);
    const int sum = CRCCITT16(data.left(2) + data.mid(4));
    driver.NotificationNumber = 1;
    // Flipping the lowest bit makes a wrong sum, refused with 9. The right one confirms, and a
    // second confirmation finds nothing to confirm.
    driver.CheckSum = sum ^ 1;
    QCOMPARE(driver.FNConfirmNotificationRead(), 9);
    driver.CheckSum = sum;
    Ok(driver.FNConfirmNotificationRead());
    QCOMPARE(driver.FNConfirmNotificationRead(), 8);
    // After confirmation the notification is gone: there is none to begin reading and no block to
    // read.
    Ok(driver.FNBeginReadNotifications());
    QCOMPARE(driver.NotificationCount(), 0);
    QCOMPARE(driver.FNReadNotificationBlock(), 8);
}

void TestMarkingCodes::tagAsTLVIsItsBytesInHex_data()
{
    QTest::addColumn<TMarkingCall>("tag");
    QTest::addColumn<QString>("hex");
    // Tag number and length are little-endian. 2108 is 0x083C, written 3C08, then length 0100 and
    // the value 11 as 0B.
    QTest::newRow("measure, a byte") << TMarkingCall([](TTarvin &d) {
        d.TagNumber = 2108;
        d.TagType = 0;
        d.TagValueInt = 11;
        return d.GetTagAsTLV();
    }) << "3C0801000B";
    // 1023 gives FF03, and the two value bytes hold 0.5 as one digit after the point, then 5.
    QTest::newRow("quantity, FVLN") << TMarkingCall([](TTarvin &d) {
        d.TagNumber = 1023;
        d.TagType = 11;
        d.TagValueFVLND = 0.5;
        return d.GetTagAsTLV();
    }) << "FF0302000105";
    // FNBeginSTLVTag starts the structure and FNAddTag appends each member. Asking for 1291 as
    // type 8 returns the whole: 0B05, then length 10 for two members of five bytes each.
    QTest::newRow("fraction, the structure being built") << TMarkingCall([](TTarvin &d) {
        d.TagNumber = 1291;
        d.TagType = 8;
        Ok(d.FNBeginSTLVTag());
        for (const auto &[number, value] : {std::pair(1293, "1"), std::pair(1294, "2")}) {
            d.TagNumber = number;
            d.TagType = 3;
            d.TagValueVLN = QString::fromLatin1(value);
            Ok(d.FNAddTag());
        }
        d.TagNumber = 1291;
        d.TagType = 8;
        return d.GetTagAsTLV();
    }) << "0B050A000D050100010E05010002";
}

void TestMarkingCodes::tagAsTLVIsItsBytesInHex()
{
    QFETCH(TMarkingCall, tag);
    QFETCH(QString, hex);
    TTarvin driver;
    Ok(tag(driver));
    QCOMPARE(driver.TLVDataHex(), hex);
}

void TestMarkingCodes::notificationsOutliveARestart()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    // Points the default register's state at the file, so the sale's notification is written
    // there.
    Device().SetStatePath(file);
    TTarvin driver;
    Ok(SellMarkedGoods(driver));
    const QList<TMarkingNotification> sold = Device().State().Notifications;
    QCOMPARE(sold.size(), 1);
    // A separate register object reads the same file, as the next start would.
    TEmulatedRegister restarted(QStringLiteral("0000000000012345"), {});
    QString problem;
    QVERIFY2(restarted.Load(file, problem), qPrintable(problem));
    const QList<TMarkingNotification> kept = restarted.State().Notifications;
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().Number, sold.first().Number);
    QCOMPARE(kept.first().Data, sold.first().Data);
    // The last number given is restored along with the list.
    QCOMPARE(restarted.State().LastNotificationNumber, 1);
}

REGISTER_TEST(TestMarkingCodes)

#include "tst_MarkingCodes.moc"
