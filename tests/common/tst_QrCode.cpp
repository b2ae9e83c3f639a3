#include "QrCode.h"
#include "TestRegistry.h"

#include <QTest>

// The QR symbol both programs draw: level L, two modules of quiet zone, one pixel a module.
class TestQrCode : public QObject
{
    Q_OBJECT

private slots:
    void symbolHasItsQuietZone();
    void dataPastTheLargestSymbolIsRefused();
};

void TestQrCode::symbolHasItsQuietZone()
{
    // "1" fits version 1: 21 modules and two on each side.
    const auto image = QrCodeImage("1");
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(25, 25));
    for (int i = 0; i < 25; ++i) {
        QCOMPARE(image->pixel(i, 0), qRgb(255, 255, 255));
        QCOMPARE(image->pixel(1, i), qRgb(255, 255, 255));
        QCOMPARE(image->pixel(i, 24), qRgb(255, 255, 255));
    }
    // The finder pattern's corner.
    QCOMPARE(image->pixel(2, 2), qRgb(0, 0, 0));
}

void TestQrCode::dataPastTheLargestSymbolIsRefused()
{
    // Version 40 at level L holds 2953 bytes.
    QVERIFY(QrCodeImage(QByteArray(2953, 'a')));
    QVERIFY(!QrCodeImage(QByteArray(2954, 'a')));
    QVERIFY(!QrCodeImage(QByteArray()));
    QVERIFY(QrCodeImage(QByteArray("a\0b", 3)));
}

REGISTER_TEST(TestQrCode)
#include "tst_QrCode.moc"
