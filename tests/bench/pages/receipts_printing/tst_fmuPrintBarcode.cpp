#include "Clock.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QTest>

namespace {

const QStringList Cut{"set UseJournalRibbon := False", "set UseReceiptRibbon := True", "set UseSlipDocument := False",
                      "set StringQuantity := 10", "call FeedDocument", "set CutType := True", "call CutCheck"};
// 72 bytes 0xFF: the 576 dots of font 1, a byte a character in Windows-1251.
const QStringList WidthLine{"set FontType := 1", "call GetFontMetrics", "set LineNumber := 10",
                            "set LineData := \"" + QString(72, u'я') + "\"", "call PrintLine"};

struct TBarcodePage : TPageHarness
{
    explicit TBarcodePage(const QString &caption) : TPageHarness(ReceiptsPrintingPageGroups(), caption)
    {
        SetSleepFunction([this](int ms) { Waits << ms; });
    }
    ~TBarcodePage() { SetSleepFunction({}); }

    // Fields as "name=value"; a check box takes 1 or 0.
    void Set(const QStringList &fields)
    {
        for (const QString &field : fields) {
            const QString name = field.section(u'=', 0, 0);
            const QString value = field.section(u'=', 1);
            if (auto *box = Page()->findChild<QCheckBox *>(name))
                box->setChecked(value == QLatin1String("1"));
            else
                SetText(name, value);
        }
    }

    QList<int> Waits;
};

} // namespace

// "Штрихкод" and "Штрихкод 2": what each print sends, and the width bar and the cut after it in each
// page's order.
class TestPrintBarcodePages : public QObject
{
    Q_OBJECT

private slots:

    void graphicsPrintThenWidthBarThenCut();
    void linePrintSendsTheSwapAfterTheBarcode();
    void printerPrintCutsBeforeTheWidthBar();
    void printsEndInTheirPagesOrder_data();
    void printsEndInTheirPagesOrder();
    void everySampleUnderARuleAndItsLabel();
};

void TestPrintBarcodePages::graphicsPrintThenWidthBarThenCut()
{
    TBarcodePage h(QStringLiteral("Штрихкод"));
    h.Set({"cbBarcodeType=5. Code39", "chbPrintMaxWidth=1", "cbPrintBarcodeText=над штрихкодом",
           "cbBarcodeAlignment=Вправо"});
    QStringList expected{"set UseReceiptRibbon := True", "set LineNumber := 100", "set FirstLineNumber := 1",
                         "set BarCode := \"12345678901234567890\"", "set BarcodeType := 5", "set BarWidth := 2",
                         "set BarcodeAlignment := 2", "set PrintBarcodeText := 2", "call PrintBarcodeGraph",
                         "set LineData := \"" + QString(80, u'я') + "\""};
    for (int line = 1; line <= 10; ++line)
        expected << QStringLiteral("set LineNumber := %1").arg(line) << "call LoadLineData";
    expected << "set FirstLineNumber := 1" << "set LastLineNumber := 10" << "call Draw";
    QVERIFY(h.Press(QStringLiteral("Печать штрихкода графикой")));
    QCOMPARE(h.Record(TPageHarness::TResults::Without), expected + Cut);
    QCOMPARE(h.LastResult(), 0);
    QCOMPARE(h.Waits, QList<int>({100, 100, 100}));
}

void TestPrintBarcodePages::linePrintSendsTheSwapAfterTheBarcode()
{
    TBarcodePage h(QStringLiteral("Штрихкод"));
    h.Set({"chbLineSwapBytes=1", "chbCutPaper=0", "edtBarcode=A-1", "seLineNumber=1199", "seBarWidth=4"});
    QVERIFY(h.Press(QStringLiteral("Печать штрихкода линией")));
    QCOMPARE(h.Record(),
             QStringList({"set UseReceiptRibbon := True", "set LineNumber := 1199", "set BarCode := \"A-1\"",
                          "set BarcodeType := 0", "set BarWidth := 4", "set BarcodeAlignment := 0",
                          "set PrintBarcodeText := 0", "set LineSwapBytes := True", "call PrintBarcodeLine = 0"}));
}

void TestPrintBarcodePages::printerPrintCutsBeforeTheWidthBar()
{
    TBarcodePage h(QStringLiteral("Штрихкод 2"));
    h.Set({"cbBarcodeType=CODE32", "seFontType=2", "seHRIPosition=3"});
    QVERIFY(h.Press(QStringLiteral("Печать штрихкода средствами принтера")));
    QCOMPARE(h.Record(TPageHarness::TResults::Without),
             QStringList({"set LineNumber := 100", "set BarWidth := 2", "set HRIPosition := 3", "set FontType := 2",
                          "set BarcodeType := 20", "set BarCode := \"12345678901234567890\"",
                          "call PrintBarcodeUsingPrinter"})
                 + Cut + WidthLine);
    QCOMPARE(h.LastResult(), 0);
    QCOMPARE(h.Waits, QList<int>({100}));
}

void TestPrintBarcodePages::printsEndInTheirPagesOrder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<int>>("waits");
    QTest::newRow("lines: the width bar as a line, then the cut")
        << "Штрихкод" << QStringList{"cbBarcodeType=5. Code39", "chbPrintMaxWidth=1"} << "Печать штрихкода линией"
        << QStringList{"PrintBarcodeLine = 0", "GetFontMetrics = 0", "PrintLine = 0", "FeedDocument = 0", "CutCheck = 0"}
        << QList<int>{100, 100, 100};
    QTest::newRow("EAN-13, the cut alone")
        << "Штрихкод" << QStringList{"edtBarcode=4601234567890"} << "Печать штрихкода (EAN13)"
        << QStringList{"PrintBarCode = 0", "FeedDocument = 0", "CutCheck = 0"} << QList<int>{100, 100};
    QTest::newRow("neither") << "Штрихкод" << QStringList{"cbBarcodeType=4. Code128 auto", "chbCutPaper=0"}
                             << "Печать штрихкода графикой" << QStringList{"PrintBarcodeGraph = 0"} << QList<int>{};
    QTest::newRow("a refused print skips both")
        << "Штрихкод" << QStringList{"cbBarcodeType=3. QR Code (только графика)", "chbPrintMaxWidth=1"}
        << "Печать штрихкода линией" << QStringList{"PrintBarcodeLine = 51"} << QList<int>{};
    QTest::newRow("printer: the width bar alone") << "Штрихкод 2" << QStringList{"chbCutPaper=0"}
                                                  << "Печать штрихкода средствами принтера"
                                                  << QStringList{"PrintBarcodeUsingPrinter = 0", "GetFontMetrics = 0",
                                                                 "PrintLine = 0"}
                                                  << QList<int>{};
    QTest::newRow("printer: a refused print skips both")
        << "Штрихкод 2" << QStringList{"edtBarcode="} << "Печать штрихкода средствами принтера"
        << QStringList{"PrintBarcodeUsingPrinter = 51"} << QList<int>{};
}

void TestPrintBarcodePages::printsEndInTheirPagesOrder()
{
    QFETCH(QString, page);
    QFETCH(QStringList, fields);
    QFETCH(QString, caption);
    QFETCH(QStringList, calls);
    QFETCH(QList<int>, waits);
    TBarcodePage h(page);
    h.Set(fields);
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Calls(), calls);
    QCOMPARE(h.Waits, waits);
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// Seventeen samples, each under a rule of hyphens and its label; CODE32 has none.
void TestPrintBarcodePages::everySampleUnderARuleAndItsLabel()
{
    TBarcodePage h(QStringLiteral("Штрихкод 2"));
    h.Set({"chbCutPaper=0", "chbPrintMaxWidth=0"});
    QVERIFY(h.Press(QStringLiteral("Печатать все штрих-коды")));
    const QStringList record = h.Record(TPageHarness::TResults::Without);
    const QString rule = QStringLiteral("set StringForPrinting := \"-----------------------------------\"");
    QCOMPARE(record.mid(0, 11), QStringList({"set LineNumber := 100", "set BarWidth := 2", "set HRIPosition := 0",
                                             "set FontType := 0", rule, "call PrintString",
                                             "set StringForPrinting := \"UPC-A: \"", "call PrintString",
                                             "set BarcodeType := 0", "set BarCode := \"123456789012\"",
                                             "call PrintBarcodeUsingPrinter"}));
    QCOMPARE(record.mid(record.size() - 7),
             QStringList({rule, "call PrintString", "set StringForPrinting := \"GS1 DataBar Expanded Stacked: \"",
                          "call PrintString", "set BarcodeType := 17", "set BarCode := \"123456789012\"",
                          "call PrintBarcodeUsingPrinter"}));
    QCOMPARE(h.Calls().count(QStringLiteral("PrintBarcodeUsingPrinter = 0")), 17);
    QCOMPARE(h.Calls().size(), 17 * 3);
}

REGISTER_TEST(TestPrintBarcodePages)

#include "tst_fmuPrintBarcode.moc"
