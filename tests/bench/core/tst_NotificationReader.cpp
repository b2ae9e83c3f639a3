/*
 * Tests ReadNotification, which reads one notification from the fiscal storage block by block
 * through FNReadNotificationBlock. Each row may first sell marked goods so that a notification is
 * held, then begins reading notifications. It then queues faults for the emulator's blocks or a
 * failing result code for the block read. TOutcome sorts the result: a notification read, none
 * returned, another exception, or EAbort. The count of block reads checks that reading stops early
 * on each fault.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MarkedSale.h"
#include "TestRegistry.h"
#include "bench/core/NotificationReader.h"

#include <QTest>

namespace {

using TFault = TEmulatorScript::TNotificationFault;

// What a reading ends in.
enum TOutcome { Read, None, Error, Abort };

// Counts FNReadNotificationBlock calls since the recorder was last cleared.
int BlockReads()
{
    return int(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).filter(QStringLiteral("FNReadNotificationBlock")).size());
}

} // namespace

// One notification read whole from the storage's blocks, and every way the storage's answers end it.
class TestNotificationReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readingEndsWithinItsBlocks_data();
    void readingEndsWithinItsBlocks();
};

void TestNotificationReader::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    // A fixed clock, so the sale and its notification do not depend on when the test runs.
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5)); });
}

void TestNotificationReader::cleanup()
{
    SetNowFunction({});
}

// The sold notification takes three blocks (142 bytes, 64 a block): a reading ends within 142 / 64 + 2.
void TestNotificationReader::readingEndsWithinItsBlocks_data()
{
    QTest::addColumn<bool>("sold");
    QTest::addColumn<QList<TFault>>("faults");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("sumHolds");
    QTest::addColumn<int>("reads");
    QTest::newRow("three blocks") << true << QList<TFault>() << 0 << int(Read) << true << 3;
    QTest::newRow("check sum spoilt") << true << QList<TFault>{TFault::BadCheckSum} << 0 << int(Read) << false << 3;
    // With no sale nothing is held, so one block read returns no notification.
    QTest::newRow("none held") << false << QList<TFault>() << 0 << int(None) << false << 1;
    QTest::newRow("first block past the start") << true << QList<TFault>{TFault::NonZeroFirstOffset} << 0 << int(None) << false << 1;
    QTest::newRow("empty block") << true << QList<TFault>{TFault::EmptyBlock} << 0 << int(None) << false << 1;
    // A block longer than the notification's size is an error, thrown as an exception other than
    // EAbort.
    QTest::newRow("block past the size") << true << QList<TFault>{TFault::OverlongBlock} << 0 << int(Error) << false << 1;
    // Result code 2 from the block read aborts after that single read.
    QTest::newRow("storage fails") << true << QList<TFault>() << 2 << int(Abort) << false << 1;
}

void TestNotificationReader::readingEndsWithinItsBlocks()
{
    QFETCH(bool, sold);
    QFETCH(QList<TFault>, faults);
    QFETCH(int, failure);
    QFETCH(int, outcome);
    QFETCH(bool, sumHolds);
    QFETCH(int, reads);
    TTarvin driver;
    if (sold)
        QCOMPARE(SellMarkedGoods(driver), 0);
    QCOMPARE(driver.FNBeginReadNotifications(), 0);
    Emulator().Script().QueueNotificationFaults(faults);
    if (failure)
        Emulator().Script().QueueCodes(TTarvinMethod::FNReadNotificationBlock, {failure});
    // Clearing here keeps the sale's calls out of the block count.
    Emulator().Recorder().Clear();
    std::optional<TNotification> notification;
    TOutcome ended = Read;
    try {
        notification = ReadNotification(driver);
        // An empty optional means no notification was held. EAbort is caught before Exception, so
        // an abort is told apart from other errors even if EAbort is also an Exception.
        ended = notification ? Read : None;
    } catch (const EAbort &) {
        ended = Abort;
    } catch (const Exception &) {
        ended = Error;
    }
    QCOMPARE(int(ended), outcome);
    QCOMPARE(BlockReads(), reads);
    if (notification) {
        QCOMPARE(notification->Number(), 1);
        QCOMPARE(notification->Bytes().size(), 142);
        // A spoilt check sum still gives the whole 142-byte notification, but its computed CRC no
        // longer equals the stored one.
        QCOMPARE(notification->GetCRC() == notification->StoredCRC(), sumHolds);
    }
}

REGISTER_TEST(TestNotificationReader)

#include "tst_NotificationReader.moc"
