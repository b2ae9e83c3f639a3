/*
 * Tests the emulated payment processing that the driver reaches through its Kasvel commands. A
 * payment is created for a sum, moved through its statuses by CustomerStep on the emulator's
 * world, and refunded in parts. Requests that do not fit the payment's state are refused with
 * PaymentRefused. The tests also check that the cash register link survives SaveParams into a new
 * driver, and that the printed QR code decodes to its link. init resets the emulator first, so
 * each test's first payment gets the identifier KV0000000001.
 */
#include "BarcodeReader.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "ResultCodes.h"
#include "TestRegistry.h"

#include <QTest>

// The driver's payment processing: no network, links under ".invalid", statuses moved by the
// customer's side, requests out of state refused with the processing's answer.
class TestKasvelModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void paymentRunsThroughItsStatuses();
    void requestsOutOfStateAreRefused_data();
    void requestsOutOfStateAreRefused();
    void newControlStartsWithTheSavedLink();
    void tapeDrawsTheQrCode();
};

namespace {

int Create(TTarvin &d, qint64 kopecks)
{
    // Summ1 takes a raw currency value of 100 per kopeck. For example, 1050 kopecks become 105000
    // raw, which the link shows as sum=10.5.
    d.Summ1 = Currency::FromRaw(kopecks * 100);
    return d.KasvelCreatePayData();
}

} // namespace

void TestKasvelModel::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestKasvelModel::paymentRunsThroughItsStatuses()
{
    TTarvin d;
    QCOMPARE(Create(d, 1050), 0);
    QCOMPARE(d.BarCode(), QStringLiteral("https://pay.kasvel.invalid/p/KV0000000001?sum=10.5"));
    // Status 1 right after creation is not final.
    QCOMPARE(d.KasvelPayStatus(), 1);
    QVERIFY(!d.KasvelIsStatusFinal());
    QList<int> seen;
    for (int step = 0; step < 3; ++step) {
        Emulator().World().Kasvel.CustomerStep();
        QCOMPARE(d.KasvelGetPayStatus(), 0);
        seen << d.KasvelPayStatus();
    }
    // Three customer steps give statuses 2, 3 and 4, and 4 is final.
    QCOMPARE(seen, QList<int>({2, 3, 4}));
    QVERIFY(d.KasvelIsStatusFinal());
    // Two halves: partly, then fully refunded.
    for (const int expected : {7, 8}) {
        // 52500 raw is 525 kopecks, half of the 1050 paid. It is set directly because Create is
        // not used here.
        d.Summ1 = Currency::FromRaw(52500);
        QCOMPARE(d.KasvelRefund(), 0);
        // Each refund shows status 9 until the customer side steps. The first half then ends at 7
        // and the second at 8.
        QCOMPARE(d.KasvelPayStatus(), 9);
        Emulator().World().Kasvel.CustomerStep();
        QCOMPARE(d.KasvelGetPayStatus(), 0);
        QCOMPARE(d.KasvelPayStatus(), expected);
    }
    // The refunded total is both halves: 5.25 + 5.25 = 10.5.
    QVERIFY(d.KasvelProcessingResponse().contains(QStringLiteral("\"refunded\":10.5")));
}

void TestKasvelModel::requestsOutOfStateAreRefused_data()
{
    QTest::addColumn<int>("paidSteps");
    QTest::addColumn<QString>("method");
    QTest::addColumn<qint64>("kopecks");
    QTest::newRow("refund before payment") << 0 << "KasvelRefund" << qint64(100);
    // 1051 kopecks is one more than the 1050 paid.
    QTest::newRow("refund past the sum") << 3 << "KasvelRefund" << qint64(1051);
    // Three steps reach the final status 4, after which a cancel is refused.
    QTest::newRow("cancel after payment") << 3 << "KasvelCancel" << qint64(0);
    QTest::newRow("payment on an unknown link") << 0 << "KasvelCreatePayDataByCode" << qint64(100);
}

void TestKasvelModel::requestsOutOfStateAreRefused()
{
    QFETCH(int, paidSteps);
    QFETCH(QString, method);
    QFETCH(qint64, kopecks);
    TTarvin d;
    QCOMPARE(Create(d, 1050), 0);
    for (int step = 0; step < paidSteps; ++step)
        Emulator().World().Kasvel.CustomerStep();
    d.Summ1 = Currency::FromRaw(kopecks * 100);
    // This link was never created, so a payment made by it is refused. The other requests do not
    // use it.
    d.KasvelCashRegisterCode = QStringLiteral("https://pay.kasvel.invalid/c/none");
    const int code = method == u"KasvelRefund"   ? d.KasvelRefund()
                     : method == u"KasvelCancel" ? d.KasvelCancel()
                                                 : d.KasvelCreatePayDataByCode();
    QCOMPARE(code, ResultCode::PaymentRefused);
    QVERIFY(d.KasvelProcessingResponse().startsWith(QStringLiteral("{\"error\":")));
    QVERIFY(d.ResultCodeDescription().contains(d.KasvelProcessingResponse()));
    // The refusal leaves the payment ID from Create in place.
    QCOMPARE(d.KasvelServerPaymentID(), QStringLiteral("KV0000000001"));
}

void TestKasvelModel::newControlStartsWithTheSavedLink()
{
    TTarvin first;
    QCOMPARE(first.KasvelCreateCashRegisterCode(), 0);
    const QString link = first.KasvelCashRegisterCode();
    QVERIFY(link.startsWith(QStringLiteral("https://pay.kasvel.invalid/c/")));
    // A fresh control starts with no link before SaveParams.
    QVERIFY(TTarvin().KasvelCashRegisterCode().isEmpty());
    QCOMPARE(first.SaveParams(), 0);
    // After SaveParams, a new control starts with the saved link.
    QCOMPARE(TTarvin().KasvelCashRegisterCode(), link);
}

void TestKasvelModel::tapeDrawsTheQrCode()
{
    TTarvin d;
    d.BarCode = QStringLiteral("https://pay.kasvel.invalid/c/1");
    d.BarcodeType = 3;
    QCOMPARE(d.LoadAndPrint2DBarcode(), 0);
    // With BarcodeType 3, the tape's last picture must decode as a QR code holding the link.
    QCOMPARE(ReadBarcode(Emulator().DefaultRegister()->Tape().LastPicture()),
             (TReadBarcode{"QRCode", "https://pay.kasvel.invalid/c/1"}));
    // No symbol holds it: the printer refuses, as it refuses any data it cannot draw.
    d.BarCode = QString(2954, u'a');
    QCOMPARE(d.LoadAndPrint2DBarcode(), ResultCode::BadParameters);
}

REGISTER_TEST(TestKasvelModel)
#include "tst_KasvelModel.moc"
