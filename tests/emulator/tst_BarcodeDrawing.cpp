#include "BarcodeDrawing.h"
#include "BarcodeReader.h"
#include "TestRegistry.h"

#include <QTest>
#include <zint.h>

namespace {

constexpr int Paper = 576;

TBarcodeSymbol Symbol(int symbology, const QByteArray &data, int inputMode = DATA_MODE)
{
    TBarcodeSymbol::TOptions options;
    options.InputMode = inputMode;
    const std::optional<TBarcodeSymbol> symbol = TBarcodeSymbol::Encode(symbology, data, options);
    if (!symbol)
        qFatal("libzint refused the test's data");
    return *symbol;
}

} // namespace

// The printer's drawing of a code: dots a module, its place on the paper, its text, and what the
// paper cannot take.
class TestBarcodeDrawing : public QObject
{
    Q_OBJECT

private slots:
    void moduleSizeScalesTheSymbol();
    void alignmentPlacesTheSymbolOnThePaper_data();
    void alignmentPlacesTheSymbolOnThePaper();
    void textGoesAboveOrBelowTheBars_data();
    void textGoesAboveOrBelowTheBars();
    void codeWiderThanThePaperIsRefused();
    void rowsAreAsTheCodesStandardHasThem_data();
    void rowsAreAsTheCodesStandardHasThem();
    void textIsInTheRegistersCodePage_data();
    void textIsInTheRegistersCodePage();
};

void TestBarcodeDrawing::moduleSizeScalesTheSymbol()
{
    const TBarcodeSymbol qr = Symbol(BARCODE_QRCODE, "https://check.egais.ru?id=1");
    TBarcodeLook look;
    look.Module = 3;
    const QImage small = *DrawBarcode(qr, look, Paper);
    look.Module = 6;
    const QImage large = *DrawBarcode(qr, look, Paper);
    QCOMPARE(Ink(small).size(), QSize(qr.Columns() * 3, qr.Rows() * 3));
    QCOMPARE(Ink(large).size(), Ink(small).size() * 2);
    QCOMPARE(ReadBarcode(large), (TReadBarcode{"QRCode", "https://check.egais.ru?id=1"}));
}

void TestBarcodeDrawing::alignmentPlacesTheSymbolOnThePaper_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("left");
    // EAN-13 is 95 modules: 190 dots at two a module.
    QTest::newRow("centre") << int(TBarcodeLook::Centre) << (Paper - 190) / 2;
    QTest::newRow("left") << int(TBarcodeLook::Left) << 0;
    QTest::newRow("right") << int(TBarcodeLook::Right) << Paper - 190;
}

void TestBarcodeDrawing::alignmentPlacesTheSymbolOnThePaper()
{
    QFETCH(int, alignment);
    QFETCH(int, left);
    TBarcodeLook look;
    look.Alignment = TBarcodeLook::TAlignment(alignment);
    const QImage picture = *DrawBarcode(Symbol(BARCODE_EANX, "460123456789"), look, Paper);
    QCOMPARE(picture.width(), Paper);
    QCOMPARE(Ink(picture), QRect(left, 0, 190, 100));
    QCOMPARE(ReadBarcode(picture), (TReadBarcode{"EAN-13", "4601234567893"}));
}

void TestBarcodeDrawing::textGoesAboveOrBelowTheBars_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("below");
    QTest::newRow("none") << false << false;
    QTest::newRow("below") << false << true;
    QTest::newRow("above") << true << false;
    QTest::newRow("both") << true << true;
}

// The bars stay 100 dots high; the text takes a band of its own over or under them.
void TestBarcodeDrawing::textGoesAboveOrBelowTheBars()
{
    QFETCH(bool, above);
    QFETCH(bool, below);
    TBarcodeLook look;
    look.TextAbove = above;
    look.TextBelow = below;
    const QImage picture = *DrawBarcode(Symbol(BARCODE_CODE128, "A-1"), look, Paper);
    const int band = look.TextDots + 4;
    QCOMPARE(picture.height(), 100 + (above ? band : 0) + (below ? band : 0));
    const int barsTop = above ? band : 0;
    QCOMPARE(Ink(picture, barsTop, barsTop + 99).height(), 100);
    QCOMPARE(barsTop > 0 && !Ink(picture, 0, barsTop - 1).isEmpty(), above);
    QCOMPARE(!Ink(picture, barsTop + 100).isEmpty(), below);
    QCOMPARE(ReadBarcode(picture), (TReadBarcode{"Code128", "A-1"}));
}

void TestBarcodeDrawing::codeWiderThanThePaperIsRefused()
{
    // Code 128 of "A-1" is 68 modules: eight dots each fit 576, nine do not.
    const TBarcodeSymbol code = Symbol(BARCODE_CODE128, "A-1");
    QCOMPARE(code.Columns(), 68);
    TBarcodeLook look;
    look.Module = 8;
    QVERIFY(DrawBarcode(code, look, Paper));
    look.Module = 9;
    QVERIFY(!DrawBarcode(code, look, Paper));
}

void TestBarcodeDrawing::rowsAreAsTheCodesStandardHasThem_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<int>("rowModules");
    QTest::addColumn<int>("height");  // in dots, at two dots a module
    QTest::addColumn<QString>("format");
    // Two rows of 33 modules and three separator rows of one.
    QTest::newRow("DataBar Stacked Omnidirectional, lower than its standard")
        << int(BARCODE_DBAR_OMNSTK) << QByteArray("1234567890123") << 100 << 0 << 2 * 69 << "DataBar";
    QTest::newRow("DataBar Stacked Omnidirectional, taller")
        << int(BARCODE_DBAR_OMNSTK) << QByteArray("1234567890123") << 300 << 0 << 300 << "DataBar";
    // Rows of 34 modules.
    QTest::newRow("DataBar Expanded Stacked")
        << int(BARCODE_DBAR_EXPSTK) << QByteArray("(90)123456789012") << 100 << 0 << 2 * 71 << "DataBarExpanded";
    // Rows of 5, 1 and 7 modules whatever the bar height.
    QTest::newRow("DataBar Stacked") << int(BARCODE_DBAR_STK) << QByteArray("1234567890123") << 300 << 0 << 2 * 13
                                     << "DataBar";
    // Eight rows sharing the bar height, or three modules each at least.
    QTest::newRow("PDF417 by the bar height") << int(BARCODE_PDF417) << QByteArray("123456789012") << 100 << 0 << 100
                                              << "PDF417";
    QTest::newRow("PDF417 lower than its standard") << int(BARCODE_PDF417) << QByteArray("123456789012") << 10 << 0
                                                    << 8 * 3 * 2 << "PDF417";
    QTest::newRow("PDF417 by its row height") << int(BARCODE_PDF417) << QByteArray("123456789012") << 100 << 4
                                              << 8 * 4 * 2 << "PDF417";
    QTest::newRow("QR, square") << int(BARCODE_QRCODE) << QByteArray("123") << 0 << 0 << 21 * 2 << "QRCode";
}

void TestBarcodeDrawing::rowsAreAsTheCodesStandardHasThem()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(int, barHeight);
    QFETCH(int, rowModules);
    QFETCH(int, height);
    QFETCH(QString, format);
    TBarcodeLook look;
    look.BarHeight = barHeight;
    look.RowModules = rowModules;
    const int mode = symbology == BARCODE_DBAR_EXPSTK ? GS1_MODE | GS1PARENS_MODE : DATA_MODE;
    const std::optional<QImage> picture = DrawBarcode(Symbol(symbology, data, mode), look, Paper);
    QVERIFY(picture);
    QCOMPARE(picture->height(), height);
    QCOMPARE(ReadBarcode(*picture).Format, format);
}

void TestBarcodeDrawing::textIsInTheRegistersCodePage_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::newRow("Code128 of Cyrillic") << int(BARCODE_CODE128) << QByteArray("\xC0\xC1\xC2") << "АБВ";
    QTest::newRow("Code128, mixed") << int(BARCODE_CODE128) << QByteArray("\xB9" "5-\xFF") << "№5-я";
    QTest::newRow("Code128 of ASCII") << int(BARCODE_CODE128) << QByteArray("A-1") << "A-1";
    // The check digit libzint adds is part of the text.
    QTest::newRow("EAN-13") << int(BARCODE_EANX) << QByteArray("460123456789") << "4601234567893";
    QTest::newRow("ITF-14") << int(BARCODE_ITF14) << QByteArray("1234567890123") << "12345678901231";
}

// The printer prints the text under the bars in its own code page, as the data came.
void TestBarcodeDrawing::textIsInTheRegistersCodePage()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QCOMPARE(BarcodeText(Symbol(symbology, data)), text);
}

REGISTER_TEST(TestBarcodeDrawing)
#include "tst_BarcodeDrawing.moc"
