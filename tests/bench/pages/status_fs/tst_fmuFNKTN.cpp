/*
 * Drives the "КТ" page of the status group through a page harness and checks both its form and
 * what it sends. One test walks the marking-type combo and watches the GTIN edit and the hint
 * label follow the chosen type. The other test is data-driven: it sets the type, the text or hex
 * mode, the memo and the GTIN, presses the send button and compares the recorded driver properties
 * and call line for line.
 */
#include "DataMemo.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

struct TKTNPage : TPageHarness
{
    // Each instance builds the page group and opens the page by its caption, so every test starts
    // from the page's default values.
    TKTNPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("КТ")) {}

    // Looks the widget up by object name. findChild gives null when no child of that name and type
    // exists, and the tests use the result without a check.
    template <class T> T *Control(const char *name) const { return Page()->findChild<T *>(QLatin1String(name)); }
};

} // namespace

// The page "КТ": the item code of format 1.05, as text or hex, by marking type.
class TestFNKTNPage : public QObject
{
    Q_OBJECT

private slots:
    void onlyDataMatrixTakesGTIN();
    void sendsCodeByType_data();
    void sendsCodeByType();
};

void TestFNKTNPage::onlyDataMatrixTakesGTIN()
{
    TKTNPage h;
    auto *gtin = h.Control<QLineEdit>("edtGTIN");
    auto *label = h.Control<QLabel>("lblDataInfo");
    QCOMPARE(h.Text(QStringLiteral("cbMarkingType")), QStringLiteral("Нераспознанный код (0)"));
    QVERIFY(!gtin->isEnabled());
    // The disabled GTIN edit is painted with the palette's button colour as its base. Once it is
    // enabled it goes back to the normal base colour.
    QCOMPARE(gtin->palette().color(QPalette::Base), QApplication::palette(gtin).color(QPalette::Button));
    QCOMPARE(label->text(), QStringLiteral("Массив информации шк товара. Длина до 30 байт"));

    h.SetText(QStringLiteral("cbMarkingType"), QStringLiteral("Код GS1 Data Matrix (17485)"));
    QVERIFY(gtin->isEnabled());
    QCOMPARE(gtin->palette().color(QPalette::Base), QApplication::palette(gtin).color(QPalette::Base));
    QCOMPARE(label->text(), QStringLiteral("Серийный номер (и GTIN)"));

    h.SetText(QStringLiteral("cbMarkingType"), QStringLiteral("Код мехового изделия (21062)"));
    QVERIFY(!gtin->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("Код мехового изделия. 20 символов (СС-ЦЦЦЦЦЦ-СССССССССС)"));
}

void TestFNKTNPage::sendsCodeByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("record");

    const QString dataMatrix = QStringLiteral("Код GS1 Data Matrix (17485)");
    const QStringList send = {QStringLiteral("call FNSendItemCodeData")};
    // In text mode, DataMatrix sends the memo as the serial number, followed by the GTIN taken
    // from the edit.
    QTest::newRow("DataMatrix text with its GTIN")
        << dataMatrix << false << QStringLiteral("5Ab/c")
        << QStringList({"set MarkingType := 17485", "set SerialNumber := \"5Ab/c\"",
                        "set GTIN := \"04601234567890\""}) + send;
    // In hex mode a DataMatrix code is first turned into its bytes, so "3031" becomes "01".
    QTest::newRow("DataMatrix hex as bytes")
        << dataMatrix << true << QStringLiteral("3031")
        << QStringList({"set MarkingType := 17485", "set SerialNumber := \"01\"", "set GTIN := \"04601234567890\""})
               + send;
    // Spaces and lower-case hex digits are accepted, and bytes above ASCII are read through the
    // code page, giving the two letters expected.
    QTest::newRow("a byte past ASCII in the code page")
        << dataMatrix << true << QStringLiteral("C0 b8")
        << QStringList({"set MarkingType := 17485", "set SerialNumber := \"Аё\"", "set GTIN := \"04601234567890\""})
               + send;
    // Any other type sends the memo as BarCode with each CR LF pair removed, so
    // "460123\r\n4567890" gives 13 digits. No GTIN is sent even though the edit is filled.
    QTest::newRow("two lines joined, GTIN not sent")
        << QStringLiteral("Код EAN-13, UPC-A (17677)") << false << QStringLiteral("460123\r\n4567890")
        << QStringList({"set MarkingType := 17677", "set BarCode := \"4601234567890\""}) + send;
    // For the other types hex goes out as BarcodeHex with only the line break removed: "34
    // 36\r\n30" becomes "34 3630", and the spaces stay.
    QTest::newRow("other type hex as typed")
        << QStringLiteral("Код EAN-8, UPC-E (17672)") << true << QStringLiteral("34 36\r\n30")
        << QStringList({"set MarkingType := 17672", "set BarcodeHex := \"34 3630\""}) + send;
    // Only a CR LF pair is removed. In "AB\n\r\nCD" the lone LF stays, giving "AB\nCD".
    QTest::newRow("a lone line feed kept")
        << QStringLiteral("Нераспознанный код (0)") << false << QStringLiteral("AB\n\r\nCD")
        << QStringList({"set MarkingType := 0", "set BarCode := \"AB\nCD\""}) + send;
}

// The result is left to the info panel: the register may refuse the code with no receipt open.
void TestFNKTNPage::sendsCodeByType()
{
    QFETCH(QString, type);
    QFETCH(bool, hex);
    QFETCH(QString, data);
    QFETCH(QStringList, record);

    TKTNPage h;
    h.SetText(QStringLiteral("cbMarkingType"), type);
    // The radio button picks the memo's mode before the memo is filled.
    h.Control<QRadioButton>(hex ? "rbHEX" : "rbASCII")->setChecked(true);
    h.Control<TDataMemo>("memBarcode")->SetText(data);
    // The GTIN is typed for every row, so the rows show which marking types actually send it.
    h.SetText(QStringLiteral("edtGTIN"), QStringLiteral("04601234567890"));
    QVERIFY(h.Press(QStringLiteral("Передать КТ")));
    // The expected lines carry no result codes, which matches the Without option.
    QCOMPARE(h.Record(TPageHarness::TResults::Without), record);
    // The buttons come back enabled and no error box appears, whatever the register answered.
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

REGISTER_TEST(TestFNKTNPage)
#include "tst_fmuFNKTN.moc"
