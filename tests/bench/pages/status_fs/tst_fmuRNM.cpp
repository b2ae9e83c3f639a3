/*
 * Tests the registration-number generator. GenerateRNM is checked directly on byte-array inputs,
 * and the page's two buttons are checked through a harness on the emulated register. Generating
 * makes no driver call. Only the serial-number button reads from the register, and when that read
 * fails the field keeps what was typed.
 */
#include "Emulator.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"
#include "fmuRNM.h"

#include <QTest>

namespace {

struct TRNMPage : TPageHarness
{
    TRNMPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("РНМ")) {}
};

} // namespace

// The registration-number generator: the number, and the factory number fetched from the register.
class TestRNMPage : public QObject
{
    Q_OBJECT

private slots:
    void generateRNM_data();
    void generateRNM();
    void generatesWithoutTheDriver();
    void fieldsTakeDigitsAndPoints();
    void serialFetched();
    void failingSerialReadLeavesTheField();
};

void TestRNMPage::generateRNM_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QByteArray>("inn");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<QString>("rnm");
    QTest::newRow("ordinal 1") << QByteArray("1") << QByteArray("123456789012") << QByteArray("1") << "0000000001045587";
    QTest::newRow("empty fields: 42 zeros") << QByteArray() << QByteArray() << QByteArray() << "0000000000027160";
    // A point counts as one more character, so "1." is padded to ten characters in the same way as
    // digits.
    QTest::newRow("a point is a character") << QByteArray("1.") << QByteArray() << QByteArray() << "000000001.038970";
    // Only the first ten characters of the number are used.
    QTest::newRow("11 characters cut to 10") << QByteArray("12345678901") << QByteArray() << QByteArray() << "1234567890049574";
}

void TestRNMPage::generateRNM()
{
    QFETCH(QByteArray, number);
    QFETCH(QByteArray, inn);
    QFETCH(QByteArray, serial);
    QFETCH(QString, rnm);
    QCOMPARE(GenerateRNM(number, inn, serial), rnm);
}

void TestRNMPage::generatesWithoutTheDriver()
{
    TRNMPage h;
    // The whole generation runs on the page, so the record stays empty and the buttons are enabled
    // again afterwards.
    QCOMPARE(h.Page()->objectName(), "fmRNM");
    h.SetText("edtNumber", "1");
    h.SetText("edtINN", "123456789012");
    h.SetText("edtSerial", "1");
    QVERIFY(h.Press("Сгенерировать РНМ"));
    QCOMPARE(h.Text("edtRNM"), "0000000001045587");
    QVERIFY(h.Record().isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

void TestRNMPage::fieldsTakeDigitsAndPoints()
{
    TRNMPage h;
    // Typing drops letters and hyphens, and the edit stops at ten characters: "12.3456789012" is
    // cut to "12.3456789".
    h.Type("edtNumber", "12a.3-456789012");
    QCOMPARE(h.Text("edtNumber"), "12.3456789");
}

void TestRNMPage::serialFetched()
{
    TRNMPage h;
    Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
    QVERIFY(h.Press("Запросить зав. номер"));
    QCOMPARE(h.Calls(), QStringList({"ReadSerialNumber = 0"}));
    QCOMPARE(h.Text("edtSerial"), "0000000000012345");
}

void TestRNMPage::failingSerialReadLeavesTheField()
{
    TRNMPage h;
    h.SetText("edtSerial", "77");
    // A result of -1 with no value is queued for the read, so the field keeps "77" and no error
    // box shows.
    h.Script().QueueResults(TTarvinMethod::ReadSerialNumber, {{-1, {}}});
    QVERIFY(h.Press("Запросить зав. номер"));
    QCOMPARE(h.Calls(), QStringList({"ReadSerialNumber = -1"}));
    QCOMPARE(h.Text("edtSerial"), "77");
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

REGISTER_TEST(TestRNMPage)
#include "tst_fmuRNM.moc"
