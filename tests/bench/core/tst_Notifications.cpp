/*
 * Checks that a notification's check sum leaves out the two bytes that carry its own sum, and that
 * its archive record puts a tag and a length before the data. Each row builds a notification from
 * raw bytes and compares the computed and the stored sum.
 */
#include "Notifications.h"
#include "TestRegistry.h"

#include <QTest>

// A notification's own check sum and its record in the archive file.
class TestNotifications : public QObject
{
    Q_OBJECT

private slots:
    void checkSumLeavesOutItsOwnBytes_data();
    void checkSumLeavesOutItsOwnBytes();
    void recordIsTagLengthAndData();
};

void TestNotifications::checkSumLeavesOutItsOwnBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::addColumn<int>("stored");
    // Bytes 1-2 and 5 on read "123456789": the standard check value.
    QTest::newRow("check value carried") << QByteArray("12\xB1\x29" "3456789") << 0x29B1 << 0x29B1;
    // With FF FF in place of the carried bytes the computed sum stays 0x29B1, so those two bytes
    // are skipped; the stored value is read from them, low byte first.
    QTest::newRow("carried sum does not count") << QByteArray("12\xFF\xFF" "3456789") << 0x29B1 << 0xFFFF;
    QTest::newRow("sum only") << QByteArray("\x01\x00\x3E\x2E", 4) << 0x2E3E << 0x2E3E;
    // With fewer than four bytes no sum is carried: the stored value reads 0 and the computed sum
    // covers all three bytes.
    QTest::newRow("too short to carry one") << QByteArray("\x01\x02\x03") << 0x0E7C << 0;
}

void TestNotifications::checkSumLeavesOutItsOwnBytes()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    QFETCH(int, stored);
    const TNotification notification(1, data);
    QCOMPARE(int(notification.GetCRC()), crc);
    QCOMPARE(int(notification.StoredCRC()), stored);
}

void TestNotifications::recordIsTagLengthAndData()
{
    const TNotification notification(3, QByteArray("\x01\x00\x3E\x2E", 4));
    // The record expected here is C9 00, then the data length 4 as 04 00 (low byte first), then
    // the four data bytes unchanged.
    QCOMPARE(notification.GetData(), QByteArray("\xC9\x00\x04\x00\x01\x00\x3E\x2E", 8));
}

REGISTER_TEST(TestNotifications)
#include "tst_Notifications.moc"
