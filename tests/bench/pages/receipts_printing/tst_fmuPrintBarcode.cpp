/*
 * Tests that drive the barcode pages "Штрихкод" and "Штрихкод 2" through a page harness. Each test
 * sets widgets by object name and presses a button by its caption. It then compares the driver
 * properties and calls the page recorded, their results, the pauses the page asked for, and the
 * emulated register's tape. TBarcodePage swaps the sleep function for a recorder when it is built
 * and clears it when destroyed, so each test builds its own harness and reads Waits before it goes
 * out of scope. PrintedCodes takes the barcode pictures off the default register's tape, and
 * ReadBarcode decodes them so a print can be checked against what a reader sees.
 */
#include "BarcodeReader.h"
#include "Clock.h"
#include "Emulator.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QTest>

namespace {

// What the page sends for its cut after a print: ten lines fed on the receipt ribbon only, then
// CutCheck with CutType True, which is what "Операции" sends for the partial cut "неполная".
const QStringList Cut{"set UseJournalRibbon := False", "set UseReceiptRibbon := True", "set UseSlipDocument := False",
                      "set StringQuantity := 10", "call FeedDocument", "set CutType := True", "call CutCheck"};
// 72 bytes 0xFF: the 576 dots of font 1, a byte a character in Windows-1251.
const QStringList WidthLine{"set FontType := 1", "call GetFontMetrics", "set LineNumber := 10",
                            "set LineData := \"" + QString(72, u'я') + "\"", "call PrintLine"};

// A harness on one page of the receipt-printing groups that also records every pause the page asks
// for.
struct TBarcodePage : TPageHarness
{
    explicit TBarcodePage(const QString &caption) : TPageHarness(ReceiptsPrintingPageGroups(), caption)
    {
        // The page sleeps through this hook, so a test runs without real waits and can check each
        // requested pause in milliseconds, in order.
        SetSleepFunction([this](int ms) { Waits << ms; });
    }
    // The lambda captures this, so it is cleared before the harness goes away and a later page
    // cannot call into a destroyed object.
    ~TBarcodePage() { SetSleepFunction({}); }

    // Fields as "name=value"; a check box takes 1 or 0.
    void Set(const QStringList &fields)
    {
        for (const QString &field : fields) {
            // The name is the text before the first "=" and the value is everything after it, so a
            // value may itself hold "=", and "edtBarcode=" sets an empty barcode.
            const QString name = field.section(u'=', 0, 0);
            const QString value = field.section(u'=', 1);
            // A check box with that object name wins; any other name goes to the harness's
            // SetText, so a combo box takes the item text as the page shows it.
            if (auto *box = Page()->findChild<QCheckBox *>(name))
                box->setChecked(value == QLatin1String("1"));
            else
                SetText(name, value);
        }
    }

    // Milliseconds of each sleep the page requested, oldest first; it starts empty for every
    // harness.
    QList<int> Waits;
};

// The pictures of the barcodes on the paper, the oldest first.
QList<QImage> PrintedCodes()
{
    QList<QImage> codes;
    // Every line of the default register's tape is read, and text lines, such as a rule or a
    // label, are passed over.
    for (const TPaperLine &line : Emulator().DefaultRegister()->Tape().Lines())
        if (line.Kind == TPaperLine::Barcode)
            codes << line.Picture;
    return codes;
}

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
    // Each *_data slot fills the rows that QTest runs its same-named slot with, once per row.
    void printsEndInTheirPagesOrder_data();
    void printsEndInTheirPagesOrder();
    void everySampleUnderARuleAndItsLabel();
    void printedCodesReadBack_data();
    void printedCodesReadBack();
    void dataTheKindCannotCarryIsRefusedUnprinted_data();
    void dataTheKindCannotCarryIsRefusedUnprinted();
};

// Code39 is taken by its combo text "5. Code39", which the page sends as BarcodeType 5. Right
// alignment is sent as 2 and the text above the barcode as 2.
void TestPrintBarcodePages::graphicsPrintThenWidthBarThenCut()
{
    TBarcodePage h(QStringLiteral("Штрихкод"));
    h.Set({"cbBarcodeType=5. Code39", "chbPrintMaxWidth=1", "cbPrintBarcodeText=над штрихкодом",
           "cbBarcodeAlignment=Вправо"});
    // The barcode, the line number 100 and the bar width 2 are the page's defaults, since only the
    // type, the width bar, the text position and the alignment are set.
    QStringList expected{"set UseReceiptRibbon := True", "set LineNumber := 100", "set FirstLineNumber := 1",
                         "set BarCode := \"12345678901234567890\"", "set BarcodeType := 5", "set BarWidth := 2",
                         "set BarcodeAlignment := 2", "set PrintBarcodeText := 2", "call PrintBarcodeGraph",
                         "set LineData := \"" + QString(80, u'я') + "\""};
    for (int line = 1; line <= 10; ++line)
        expected << QStringLiteral("set LineNumber := %1").arg(line) << "call LoadLineData";
    expected << "set FirstLineNumber := 1" << "set LastLineNumber := 10" << "call Draw";
    QVERIFY(h.Press(QStringLiteral("Печать штрихкода графикой")));
    // Results are stripped from the record so only the order is compared: barcode, width bar, then
    // the cut.
    QCOMPARE(h.Record(TPageHarness::TResults::Without), expected + Cut);
    QCOMPARE(h.LastResult(), 0);
    // Three pauses of 100 ms during this run; the count differs from page to page and by what
    // follows the barcode (see printsEndInTheirPagesOrder).
    QCOMPARE(h.Waits, QList<int>({100, 100, 100}));
}

void TestPrintBarcodePages::linePrintSendsTheSwapAfterTheBarcode()
{
    TBarcodePage h(QStringLiteral("Штрихкод"));
    // Turning off the cut ends the record at the barcode call, which shows LineSwapBytes going out
    // last, after every barcode property.
    h.Set({"chbLineSwapBytes=1", "chbCutPaper=0", "edtBarcode=A-1", "seLineNumber=1199", "seBarWidth=4"});
    QVERIFY(h.Press(QStringLiteral("Печать штрихкода линией")));
    // The default record keeps each call's result, here "= 0". Type, alignment and text position
    // are the page's defaults of 0.
    QCOMPARE(h.Record(),
             QStringList({"set UseReceiptRibbon := True", "set LineNumber := 1199", "set BarCode := \"A-1\"",
                          "set BarcodeType := 0", "set BarWidth := 4", "set BarcodeAlignment := 0",
                          "set PrintBarcodeText := 0", "set LineSwapBytes := True", "call PrintBarcodeLine = 0"}));
}

void TestPrintBarcodePages::printerPrintCutsBeforeTheWidthBar()
{
    // "Штрихкод 2" lists its kinds by name; CODE32 is sent as BarcodeType 20.
    TBarcodePage h(QStringLiteral("Штрихкод 2"));
    h.Set({"cbBarcodeType=CODE32", "seFontType=2", "seHRIPosition=3", "edtBarcode=12345678"});
    QVERIFY(h.Press(QStringLiteral("Печать штрихкода средствами принтера")));
    // On this page the cut comes before the width bar, which is a text line of font 1 rather than
    // graphics.
    QCOMPARE(h.Record(TPageHarness::TResults::Without),
             QStringList({"set LineNumber := 100", "set BarWidth := 2", "set HRIPosition := 3", "set FontType := 2",
                          "set BarcodeType := 20", "set BarCode := \"12345678\"",
                          "call PrintBarcodeUsingPrinter"})
                 + Cut + WidthLine);
    QCOMPARE(h.LastResult(), 0);
    // Only one pause here, against three for the graphics print on "Штрихкод" with both the bar
    // and the cut.
    QCOMPARE(h.Waits, QList<int>({100}));
}

void TestPrintBarcodePages::printsEndInTheirPagesOrder_data()
{
    // Each row gives a page, its fields, a button caption, the calls expected as "Name = result",
    // and the pauses expected.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<int>>("waits");
    QTest::newRow("lines: the width bar as a line, then the cut")
        << "Штрихкод" << QStringList{"cbBarcodeType=5. Code39", "chbPrintMaxWidth=1"} << "Печать штрихкода линией"
        << QStringList{"PrintBarcodeLine = 0", "GetFontMetrics = 0", "PrintLine = 0", "FeedDocument = 0", "CutCheck = 0"}
        << QList<int>{100, 100, 100};
    // 4601234567893 carries the right EAN-13 check digit 3, so the print succeeds; this button
    // sends no width bar even with the page's defaults.
    QTest::newRow("EAN-13, the cut alone")
        << "Штрихкод" << QStringList{"edtBarcode=4601234567893"} << "Печать штрихкода (EAN13)"
        << QStringList{"PrintBarCode = 0", "FeedDocument = 0", "CutCheck = 0"} << QList<int>{100, 100};
    QTest::newRow("neither") << "Штрихкод" << QStringList{"cbBarcodeType=4. Code128 auto", "chbCutPaper=0"}
                             << "Печать штрихкода графикой" << QStringList{"PrintBarcodeGraph = 0"} << QList<int>{};
    // The "только графика" QR kind is refused with 51 by the line print, and a refused barcode is
    // followed by neither the bar nor the cut.
    QTest::newRow("a refused print skips both")
        << "Штрихкод" << QStringList{"cbBarcodeType=3. QR Code (только графика)", "chbPrintMaxWidth=1"}
        << "Печать штрихкода линией" << QStringList{"PrintBarcodeLine = 51"} << QList<int>{};
    QTest::newRow("printer: the width bar alone") << "Штрихкод 2" << QStringList{"chbCutPaper=0", "edtBarcode=123456789012"}
                                                  << "Печать штрихкода средствами принтера"
                                                  << QStringList{"PrintBarcodeUsingPrinter = 0", "GetFontMetrics = 0",
                                                                 "PrintLine = 0"}
                                                  << QList<int>{};
    // An empty barcode is refused the same way.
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
    // Calls() holds method names with their results, so both the order and each answer are
    // checked.
    QCOMPARE(h.Calls(), calls);
    QCOMPARE(h.Waits, waits);
    // Even after a refusal, the buttons come back enabled and no error box is shown.
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// The samples in order, each under a rule of hyphens and its label, as long as the printer takes them:
// UPC-E's sample "123456789012" is no UPC-A number UPC-E can shorten (it has no run of zeros to
// leave out), so the printer refuses it with 51 and the page's run ends there, the samples after it
// unprinted. CODE32 has no sample.
void TestPrintBarcodePages::everySampleUnderARuleAndItsLabel()
{
    TBarcodePage h(QStringLiteral("Штрихкод 2"));
    h.Set({"chbCutPaper=0", "chbPrintMaxWidth=0"});
    // The rule is 35 hyphens. Each sample is preceded by the rule and its "Kind: " label, each
    // sent with PrintString.
    QVERIFY(h.Press(QStringLiteral("Печатать все штрих-коды")));
    const QStringList record = h.Record(TPageHarness::TResults::Without);
    const QString rule = QStringLiteral("set StringForPrinting := \"-----------------------------------\"");
    // The first eleven entries: the page's settings once, then the UPC-A rule, label and barcode.
    QCOMPARE(record.mid(0, 11), QStringList({"set LineNumber := 100", "set BarWidth := 2", "set HRIPosition := 0",
                                             "set FontType := 0", rule, "call PrintString",
                                             "set StringForPrinting := \"UPC-A: \"", "call PrintString",
                                             "set BarcodeType := 0", "set BarCode := \"123456789012\"",
                                             "call PrintBarcodeUsingPrinter"}));
    // Two PrintString calls per sample before its barcode call; the UPC-E barcode answers 51 and
    // nothing is called after it.
    QCOMPARE(h.Calls(), QStringList({"PrintString = 0", "PrintString = 0", "PrintBarcodeUsingPrinter = 0",
                                     "PrintString = 0", "PrintString = 0", "PrintBarcodeUsingPrinter = 51"}));
    const QList<TPaperLine> paper = Emulator().DefaultRegister()->Tape().Lines();
    // Five lines: the UPC-A rule, label and picture, then the UPC-E rule and label, whose barcode
    // left no mark.
    QCOMPARE(paper.size(), 5);
    QCOMPARE(paper[0].Text, QString(35, u'-'));
    QCOMPARE(paper[1].Text, QStringLiteral("UPC-A: "));
    QCOMPARE(ReadBarcode(paper[2].Picture), (TReadBarcode{"UPC-A", "123456789012"}));
    QCOMPARE(paper[3].Text, QString(35, u'-'));
    QCOMPARE(paper[4].Text, QStringLiteral("UPC-E: "));
}

// Every kind either page sends, with the page's defaults and data the kind carries, printed and read
// back by a real decoder. A row with no format names a kind the decoder cannot read, and why.
void TestPrintBarcodePages::printedCodesReadBack_data()
{
    // Each row gives the page, the button, the combo text of the kind, the data typed in, and the
    // format and text the decoder should return.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    const QString page = QStringLiteral("Штрихкод");
    const QString graph = QStringLiteral("Печать штрихкода графикой");
    const QString line = QStringLiteral("Печать штрихкода линией");
    const QString digits = QStringLiteral("12345678901234567890");
    QTest::newRow("Code128A") << page << line << "0. Code128A (только линии)" << "ABC-123" << "Code128" << "ABC-123";
    QTest::newRow("Code128B") << page << line << "1. Code128B (только линии)" << "Code-128b" << "Code128" << "Code-128b";
    // Code128C encodes digit pairs, so an even count of digits is used.
    QTest::newRow("Code128C") << page << line << "2. Code128C (только линии)" << digits << "Code128" << digits;
    QTest::newRow("QR") << page << graph << "3. QR Code (только графика)" << digits << "QRCode" << digits;
    QTest::newRow("Code128 auto") << page << graph << "4. Code128 auto" << digits << "Code128" << digits;
    QTest::newRow("Code39") << page << graph << "5. Code39" << "CODE-39" << "Code39" << "CODE-39";
    QTest::newRow("Code93") << page << line << "6. Code93" << "CODE-93" << "Code93" << "CODE-93";
    // ITF14 given 13 digits gets its check digit appended. Weights 3,1,3… from the right give
    // 3·3+2+1·3+0+9·3+8+7·3+6+5·3+4+3·3+2+1·3 = 109, so the digit is 1 and the result is
    // 12345678901231.
    QTest::newRow("ITF14") << page << graph << "7. ITF14" << "1234567890123" << "ITF" << "12345678901231";
    QTest::newRow("ITF14 with its check digit") << page << graph << "7. ITF14" << "12345678901231" << "ITF"
                                                << "12345678901231";
    // UPC-A adds its check digit: three times the odd-position digits (26·3=78) plus the even ones
    // (20) makes 98, so 2 is appended.
    QTest::newRow("UPC-A") << page << line << "8. UPCA" << "12345678901" << "UPC-A" << "123456789012";
    // UPC-E reads back with check digit 5, the check digit of its UPC-A form 01234500006.
    QTest::newRow("UPC-E") << page << graph << "9. UPCE" << "0123456" << "UPC-E" << "01234565";
    QTest::newRow("PDF417") << page << graph << "10. PDF417 (только графика)" << digits << "PDF417" << digits;
    QTest::newRow("AZTEC") << page << graph << "11. AZTEC (только графика)" << digits << "Aztec" << digits;
    QTest::newRow("ITF 2 of 5") << page << line << "12. ITF 2 of 5 Interleaved" << "123456789012" << "ITF"
                                << "123456789012";
    // The EAN-13 button ignores the combo. The check digit of 123456789012 comes from weights 1,3
    // from the left: the sum is 92, so 8 is appended.
    QTest::newRow("EAN-13") << page << "Печать штрихкода (EAN13)" << "0. Code128A (только линии)" << "123456789012"
                            << "EAN-13" << "1234567890128";

    const QString printer = QStringLiteral("Штрихкод 2");
    const QString print = QStringLiteral("Печать штрихкода средствами принтера");
    const QString sample = QStringLiteral("123456789012");
    const QString gtin = QStringLiteral("1234567890123");
    QTest::newRow("printer UPC-A") << printer << print << "UPC-A" << sample << "UPC-A" << sample;
    QTest::newRow("printer UPC-E") << printer << print << "UPC-E" << "0123456" << "UPC-E" << "01234565";
    QTest::newRow("printer EAN-13") << printer << print << "EAN13 (JAN)" << sample << "EAN-13" << "1234567890128";
    // EAN-8 weights 3,1 from the left: 3+2+9+4+15+6+21 = 60, so the check digit is 0. 96385074
    // already ends in its check digit (86 gives 4), so it is printed as given.
    QTest::newRow("printer EAN-8") << printer << print << "EAN8 (JAN)" << "1234567" << "EAN-8" << "12345670";
    QTest::newRow("printer EAN-8 with its check digit") << printer << print << "EAN8 (JAN)" << "96385074" << "EAN-8"
                                                        << "96385074";
    QTest::newRow("printer CODE39") << printer << print << "CODE39" << sample << "Code39" << sample;
    QTest::newRow("printer ITF") << printer << print << "ITF" << sample << "ITF" << sample;
    // The decoder leaves out the start and stop characters.
    QTest::newRow("printer CODABAR") << printer << print << "CODABAR" << "A123456789012D" << "Codabar" << sample;
    QTest::newRow("printer CODE93") << printer << print << "CODE93" << sample << "Code93" << sample;
    QTest::newRow("printer CODE128") << printer << print << "CODE128" << sample << "Code128" << sample;
    QTest::newRow("printer PDF417") << printer << print << "PDF417" << sample << "PDF417" << sample;
    // DataBar carries the GTIN-14: the thirteen digits and their check digit.
    QTest::newRow("printer GS1 Omnidirectional") << printer << print << "GS1 Omnidirectional" << gtin << "DataBar"
                                                 << "12345678901231";
    QTest::newRow("printer GS1 Truncated") << printer << print << "GS1 Truncated" << gtin << "DataBar"
                                           << "12345678901231";
    // zxing-cpp 1.4 has no reader of DataBar Limited.
    QTest::newRow("printer GS1 Limited, unread") << printer << print << "GS1 Limited" << gtin << "" << "";
    // Expanded data is application identifiers; zxing-cpp 1.4 misreads a GTIN alone in it, so AI 90.
    QTest::newRow("printer GS1 Expanded") << printer << print << "GS1 Expanded" << "(90)123456789012"
                                          << "DataBarExpanded" << "(90)123456789012";
    QTest::newRow("printer GS1 Stacked") << printer << print << "GS1 Stacked" << gtin << "DataBar"
                                         << "12345678901231";
    QTest::newRow("printer GS1 Stacked Omnidirectional") << printer << print << "GS1 Stacked Omnidirectional" << gtin
                                                         << "DataBar" << "12345678901231";
    QTest::newRow("printer GS1 Expanded Stacked") << printer << print << "GS1 Expanded Stacked" << "(90)123456789012"
                                                  << "DataBarExpanded" << "(90)123456789012";
    // CODE32 is Code 39 carrying the number in base 32 ("A" and the nine digits with their check
    // digit): the decoder reads the Code 39 and knows nothing of the number under it.
    QTest::newRow("printer CODE32, read as its Code 39") << printer << print << "CODE32" << "12345678" << "Code39"
                                                         << "3PRM8N";
}

void TestPrintBarcodePages::printedCodesReadBack()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QString, format);
    QFETCH(QString, text);
    TBarcodePage h(page);
    // Only the kind and the data are set, so every other field keeps the page's default, including
    // the cut and the width bar.
    h.Set({"cbBarcodeType=" + type, "edtBarcode=" + data});
    QVERIFY(h.Press(button));
    // A call is recorded as "Name = result", so the third space-separated piece is the first
    // call's answer. For example, "PrintBarcodeUsingPrinter = 0" gives "0".
    QCOMPARE(h.Calls().first().section(u' ', 2), QStringLiteral("0"));
    const QList<QImage> codes = PrintedCodes();
    // Exactly one barcode picture is on the tape. An unreadable kind still prints one and is then
    // expected to decode to an empty format and text.
    QCOMPARE(codes.size(), 1);
    QCOMPARE(ReadBarcode(codes.first()), (TReadBarcode{format, text}));
    // A decoder reads a code of rows one dot high: each multi-row kind is at least as tall as its
    // standard has it, at the pages' two dots a module, or as the bar height of 100 dots asks.
    const QHash<QString, int> leastDots{{"10. PDF417 (только графика)", 100}, {"PDF417", 100},
                                        {"GS1 Stacked", 2 * 13}, {"GS1 Stacked Omnidirectional", 2 * 69},
                                        {"GS1 Expanded Stacked", 2 * 71}};
    // On failure the message gives the measured ink height.
    QVERIFY2(Ink(codes.first()).height() >= leastDots.value(type), qPrintable(QString::number(Ink(codes.first()).height())));
}

void TestPrintBarcodePages::dataTheKindCannotCarryIsRefusedUnprinted_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("type");  // empty: the page's own (the EAN-13 print)
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("call");
    const QString page = QStringLiteral("Штрихкод");
    const QString printer = QStringLiteral("Штрихкод 2");
    const QString print = QStringLiteral("Печать штрихкода средствами принтера");
    // The EAN-13 button takes only the data; its right check digit would be 3, so the final 0 is
    // refused.
    QTest::newRow("a check digit that does not match") << page << "Печать штрихкода (EAN13)" << "" << "4601234567890"
                                                       << "PrintBarCode = 51";
    QTest::newRow("a letter") << page << "Печать штрихкода (EAN13)" << "" << "46012345678A" << "PrintBarCode = 51";
    QTest::newRow("printer, a check digit that does not match")
        << printer << print << "EAN13 (JAN)" << "4601234567890" << "PrintBarcodeUsingPrinter = 51";
    QTest::newRow("printer, a letter") << printer << print << "EAN13 (JAN)" << "46012345678A"
                                       << "PrintBarcodeUsingPrinter = 51";
    // Eight digits are neither the 12 nor the 13 that EAN-13 takes.
    QTest::newRow("printer, eight digits") << printer << print << "EAN13 (JAN)" << "12345670"
                                           << "PrintBarcodeUsingPrinter = 51";
    // The EAN-8 check digit of 1234567 is 0, so a final 1 is refused.
    QTest::newRow("printer EAN-8, a check digit that does not match")
        << printer << print << "EAN8 (JAN)" << "12345671" << "PrintBarcodeUsingPrinter = 51";
    // Interleaved 2 of 5 encodes digits in pairs, so an odd count cannot be carried.
    QTest::newRow("printer ITF, an odd count of digits") << printer << print << "ITF" << "12345"
                                                         << "PrintBarcodeUsingPrinter = 51";
    QTest::newRow("ITF 2 of 5, an odd count of digits")
        << page << "Печать штрихкода линией" << "12. ITF 2 of 5 Interleaved" << "12345" << "PrintBarcodeLine = 51";
    // Short data of a fixed-length kind, which zeros in front would turn into other data.
    QTest::newRow("ITF14, five digits") << page << "Печать штрихкода графикой" << "7. ITF14" << "12345"
                                        << "PrintBarcodeGraph = 51";
    QTest::newRow("UPCA, three digits") << page << "Печать штрихкода линией" << "8. UPCA" << "123"
                                        << "PrintBarcodeLine = 51";
    QTest::newRow("printer UPC-A, three digits") << printer << print << "UPC-A" << "123"
                                                 << "PrintBarcodeUsingPrinter = 51";
    QTest::newRow("EAN-13, three digits") << page << "Печать штрихкода (EAN13)" << "" << "123" << "PrintBarCode = 51";
}

// The printer refuses what a kind cannot carry: nothing on the paper, the page's cut skipped.
void TestPrintBarcodePages::dataTheKindCannotCarryIsRefusedUnprinted()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QString, call);
    TBarcodePage h(page);
    // The type is set only when the row names one; the EAN-13 button has no kind to choose.
    if (!type.isEmpty())
        h.Set({"cbBarcodeType=" + type});
    h.Set({"edtBarcode=" + data});
    QVERIFY(h.Press(button));
    // The refused barcode is the only call: no width bar, no cut and no error-driven retry follow
    // it.
    QCOMPARE(h.Calls(), QStringList{call});
    // A refusal leaves the tape empty; no rule, label or partial picture appears.
    QVERIFY(Emulator().DefaultRegister()->Tape().Lines().isEmpty());
}

REGISTER_TEST(TestPrintBarcodePages)

#include "tst_fmuPrintBarcode.moc"
