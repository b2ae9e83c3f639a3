#include "BarcodeDrawing.h"
#include "BarcodeReader.h"
#include "TestRegistry.h"

#include <QFontMetrics>
#include <QPainter>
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

// The text as the printer's font draws it with room all round, nothing cut, and where its pen started.
QImage TextAlone(const QString &text, int dots, int &pen)
{
    const QFont font = BarcodeTextFont(dots);
    pen = 2 * dots;
    QImage picture(QFontMetrics(font).horizontalAdvance(text) + 4 * dots, 4 * dots, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(pen, 2 * dots), text);
    return picture;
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
    void textIsDrawnWholeOverAndUnderTheBars_data();
    void textIsDrawnWholeOverAndUnderTheBars();
    void textWiderThanThePaperIsNarrowedToIt();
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
    // Latin-1 has control characters where the code page has these letters and signs.
    QTest::newRow("Code128 of the code page's 0x80-0x9F") << int(BARCODE_CODE128) << QByteArray("\x8A\x97\x85\xAB\xBB\x88")
                                                          << "Љ—…«»€";
    QTest::newRow("Code128B of a euro") << int(BARCODE_CODE128B) << QByteArray("\x88" "5") << "€5";
    // A control character has nothing to print: a blank keeps the text's place.
    QTest::newRow("Code128 of control characters") << int(BARCODE_CODE128) << QByteArray("A\x01\x7F" "B") << "A  B";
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

void TestBarcodeDrawing::textIsDrawnWholeOverAndUnderTheBars_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("text");
    const int centre = TBarcodeLook::Centre;
    // UPC-E is 51 modules, 102 dots at two a module: its eight digits are wider.
    QTest::newRow("UPC-E") << int(BARCODE_UPCE) << QByteArray("0123456") << 2 << centre << "01234565";
    QTest::newRow("UPC-E of one dot a module") << int(BARCODE_UPCE) << QByteArray("0123456") << 1 << centre << "01234565";
    // 96 and 79 modules under a text of eighteen characters.
    QTest::newRow("DataBar Omnidirectional") << int(BARCODE_DBAR_OMN) << QByteArray("0950110153000") << 2 << centre
                                             << "(01)09501101530003";
    QTest::newRow("DataBar Limited at the left edge") << int(BARCODE_DBAR_LTD) << QByteArray("0950110153000") << 2
                                                      << int(TBarcodeLook::Left) << "(01)09501101530003";
    QTest::newRow("DataBar Limited at the right edge") << int(BARCODE_DBAR_LTD) << QByteArray("0950110153000") << 2
                                                       << int(TBarcodeLook::Right) << "(01)09501101530003";
    QTest::newRow("EAN-13, narrower than its bars") << int(BARCODE_EANX) << QByteArray("460123456789") << 3 << centre
                                                    << "4601234567893";
    // The bytes 0x80-0x9F are letters and signs of the code page, not control characters.
    QTest::newRow("Code128 of the code page's 0x80-0x9F") << int(BARCODE_CODE128) << QByteArray("\x8A\x97\x85\xAB\xBB\x88")
                                                          << 2 << centre << "Љ—…«»€";
    QTest::newRow("Code128 of a euro") << int(BARCODE_CODE128) << QByteArray("\x88" "5") << 2 << centre << "€5";
}

// Over and under the bars the text is drawn whole, dot for dot as the printer's font draws it, centred
// on the bars as far as the paper lets it.
void TestBarcodeDrawing::textIsDrawnWholeOverAndUnderTheBars()
{
    QFETCH(int, symbology);
    QFETCH(QByteArray, data);
    QFETCH(int, module);
    QFETCH(int, alignment);
    QFETCH(QString, text);
    TBarcodeLook look;
    look.Module = module;
    look.Alignment = TBarcodeLook::TAlignment(alignment);
    look.TextAbove = true;
    look.TextBelow = true;
    const TBarcodeSymbol symbol = Symbol(symbology, data);
    const QImage picture = *DrawBarcode(symbol, look, Paper);
    const int band = look.TextDots + 4;
    // The symbol's modules, its quiet ones at the ends too.
    const int width = symbol.Columns() * module;
    const int left = alignment == TBarcodeLook::Left ? 0 : alignment == TBarcodeLook::Right ? Paper - width : (Paper - width) / 2;
    int pen = 0;
    const QImage alone = TextAlone(text, look.TextDots, pen);
    const QRect whole = Ink(alone);
    const int advance = QFontMetrics(BarcodeTextFont(look.TextDots)).horizontalAdvance(text);
    const int start = qBound(0, left + width / 2 - advance / 2, Paper - advance);
    for (const QRect &drawn : {Ink(picture, 0, band - 1), Ink(picture, band + look.BarHeight)}) {
        QCOMPARE(picture.copy(drawn), alone.copy(whole));
        QCOMPARE(drawn.left(), start + whole.left() - pen);
    }
}

// A text the paper cannot hold at its width is drawn narrower, across the paper, every character of it
// and each as high.
void TestBarcodeDrawing::textWiderThanThePaperIsNarrowedToIt()
{
    TBarcodeLook look;
    look.Module = 1;
    look.TextBelow = true;
    look.TextDots = 40;
    // Twenty-four ones a blank apart: 552 modules of bars, and a text wider than the paper.
    const QString text = QStringLiteral("1 ").repeated(24).trimmed();
    const QImage picture = *DrawBarcode(Symbol(BARCODE_CODE128, text.toLatin1()), look, Paper);
    QVERIFY(QFontMetrics(BarcodeTextFont(look.TextDots)).horizontalAdvance(text) > Paper);
    int pen = 0;
    const QRect whole = Ink(TextAlone(text, look.TextDots, pen));
    const QRect drawn = Ink(picture, look.BarHeight);
    QCOMPARE(drawn.height(), whole.height());
    int ones = 0;
    for (int x = 0, inked = false; x < Paper; ++x) {
        const bool column = !Ink(picture.copy(x, drawn.top(), 1, drawn.height())).isEmpty();
        ones += column && !inked;
        inked = column;
    }
    QCOMPARE(ones, 24);
}

REGISTER_TEST(TestBarcodeDrawing)
#include "tst_BarcodeDrawing.moc"
