/*
 * Drives the emulated register's barcode commands through a TTarvin control and checks what
 * reaches the paper tape. It covers linear prints by graphics, by lines, by the register's own
 * EAN-13 and by the printer, and 2D symbols printed from loaded data blocks. The helpers in the
 * anonymous namespace set the control's properties and then invoke one command, returning its
 * result code. In these tests 0 is success and 51 is a refusal. Before every slot, init resets the
 * emulator and registers the emulated control, and LastPaperLine then reads the default register's
 * tape.
 */
#include "BarcodeReader.h"
#include "BinUtils.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Returns the newest line on the default register's tape, or an empty string when the tape has
// none; the tests pair that empty string with a 51 result to mean nothing was printed.
QString LastPaperLine()
{
    const QStringList paper = Emulator().DefaultRegister()->Tape().Text();
    return paper.isEmpty() ? QString() : paper.constLast();
}

// Block `number` of 2D data, as the bench sends it.
int LoadBlock(TTarvin &d, int number, const QString &hex, int type = 0)
{
    // The type, number and hex text have to be on the control before LoadBlockData reads them;
    // blocksTheRegisterCannotKeepAreRefused shows that any type other than 0 is refused with 51.
    d.BlockType = type;
    d.BlockNumber = number;
    d.BlockDataHex = hex;
    return d.LoadBlockData();
}

// The linear print `method` names: "graph", "line", "ean13" (the register's own EAN-13) or "printer".
int PrintLinear(TTarvin &d, const QString &method)
{
    // Any method name other than "graph", "line" or "ean13" falls through to the printer's barcode
    // command, so a misspelt name in a data row would silently test the printer path.
    return method == QLatin1String("graph")   ? d.PrintBarcodeGraph()
           : method == QLatin1String("line")  ? d.PrintBarcodeLine()
           : method == QLatin1String("ean13") ? d.PrintBarCode()
                                              : d.PrintBarcodeUsingPrinter();
}

int Print2D(TTarvin &d, int startBlock, int length)
{
    // The kind is fixed at 3, so each symbol this helper prints reads "тип 3" on the tape; tests
    // that need another kind set BarcodeType themselves and call Print2DBarcode directly.
    d.BarcodeType = 3;
    d.BarcodeStartBlockNumber = startBlock;
    d.BarcodeDataLength = length;
    return d.Print2DBarcode();
}

} // namespace

// Barcodes: the kinds each print takes, the blocks of 2D data and where a 2D print takes its data from.
class TestBarcodeModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts from a reset emulator with the emulated
    // control registered anew.
    void init()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
    }

    void linearPrintsTakeTheirKindsAndData_data();
    void linearPrintsTakeTheirKindsAndData();
    void codeCarriesTheBytesGiven_data();
    void codeCarriesTheBytesGiven();
    void symbolIsPrintedFromTheBlocksLoaded();
    void blocksTheRegisterCannotKeepAreRefused_data();
    void blocksTheRegisterCannotKeepAreRefused();
    void loadAndPrintTakesTheDataSetLast();
    void symbolParametersKeepToTheirRanges_data();
    void symbolParametersKeepToTheirRanges();
    void onlyBarsTakeTheBarHeight_data();
    void onlyBarsTakeTheBarHeight();
    void ean13GoesOutAsItsTwelveDigits();
};

void TestBarcodeModel::linearPrintsTakeTheirKindsAndData_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("paper");  // empty: refused with 51, nothing printed
    QTest::newRow("graphics, Code39") << "graph" << 5 << "ABC-1"
                                      << "[штрихкод, тип 5 графикой: ABC-1; штрих 2, высота 100, выравнивание 1, текст 3]";
    QTest::newRow("graphics, QR") << "graph" << 3 << "https://x" << "[штрихкод, тип 3 графикой: https://x; штрих 2, высота 100, выравнивание 1, текст 3]";
    QTest::newRow("graphics of a lines-only kind") << "graph" << 0 << "123" << "";
    QTest::newRow("lines, Code128A") << "line" << 0 << "123" << "[штрихкод, тип 0 линиями: 123; штрих 2, высота 100, выравнивание 1, текст 3]";
    QTest::newRow("lines of a graphics-only kind") << "line" << 11 << "123" << "";
    QTest::newRow("unknown driver kind") << "graph" << 13 << "123" << "";
    QTest::newRow("no data") << "line" << 4 << "" << "";
    // 4601234567893 passes the EAN-13 check. Weighting 460123456789 by 1,3,1,3… gives
    // 4+18+0+3+2+9+4+15+6+21+8+27 = 117, and 120 − 117 = 3. The next row ends in 0 instead and is
    // refused.
    QTest::newRow("EAN-13") << "ean13" << 0 << "4601234567893" << "[штрихкод EAN-13: 4601234567893]";
    QTest::newRow("EAN-13 whose check digit does not match") << "ean13" << 0 << "4601234567890" << "";
    QTest::newRow("EAN-13 of 14 digits") << "ean13" << 0 << "46012345678901" << "";
    QTest::newRow("EAN-13 of letters") << "ean13" << 0 << "46O1" << "";
    QTest::newRow("printer, CODE32") << "printer" << 20 << "12345678"
                                     << "[штрихкод принтера, тип 20: 12345678; штрих 2, высота 100, HRI 2, шрифт 1]";
    QTest::newRow("printer, no kind 9") << "printer" << 9 << "12345678" << "";
    QTest::newRow("printer, no data") << "printer" << 0 << "" << "";
    // libzint would print small letters as capitals: a code that reads back as other data.
    QTest::newRow("graphics, Code39 of small letters") << "graph" << 5 << "abc-12" << "";
    QTest::newRow("printer, CODE39 of small letters") << "printer" << 4 << "abc-12" << "";
    QTest::newRow("printer, CODABAR of small letters") << "printer" << 6 << "a123b" << "";
    QTest::newRow("printer, CODABAR") << "printer" << 6 << "A123B"
                                      << "[штрихкод принтера, тип 6: A123B; штрих 2, высота 100, HRI 2, шрифт 1]";
    // A code of fixed length takes its digits with or without their check digit, and nothing shorter
    // that libzint would fill with zeros in front.
    QTest::newRow("graphics, ITF-14 with its check digit")
        << "graph" << 7 << "12345678901231"
        << "[штрихкод, тип 7 графикой: 12345678901231; штрих 2, высота 100, выравнивание 1, текст 3]";
    // The ITF-14 check digit over 1234567890123, weighted 3,1,3,… from the left, sums to 109 and
    // is 110 − 109 = 1, so ending in 2 is refused. Twelve and fifteen digits fit neither length,
    // with or without the check digit.
    QTest::newRow("graphics, ITF-14 whose check digit does not match") << "graph" << 7 << "12345678901232" << "";
    QTest::newRow("graphics, ITF-14 of 12 digits") << "graph" << 7 << "123456789012" << "";
    QTest::newRow("graphics, ITF-14 of 15 digits") << "graph" << 7 << "123456789012310" << "";
    QTest::newRow("lines, UPC-A of 10 digits") << "line" << 8 << "1234567890" << "";
    QTest::newRow("graphics, UPC-E of 6 digits") << "graph" << 9 << "123456" << "";
    // Eleven digits are UPC-A without its check digit and are accepted here, while ten digits for
    // UPC-A by lines and six for UPC-E by graphics were refused above.
    QTest::newRow("printer, UPC-A of 11 digits") << "printer" << 0 << "12345678901"
                                                 << "[штрихкод принтера, тип 0: 12345678901; штрих 2, высота 100, HRI 2, шрифт 1]";
    QTest::newRow("printer, UPC-E of 3 digits") << "printer" << 1 << "123" << "";
    // libzint would print number system 2 as 0.
    QTest::newRow("printer, UPC-E of number system 2") << "printer" << 1 << "2123456" << "";
    // Twelve digits are refused for each of these DataBar kinds; the next row refuses fourteen
    // digits whose check digit is wrong.
    for (const int gs1 : {11, 12, 13, 15, 16})
        QTest::addRow("printer, DataBar kind %d of 12 digits", gs1) << "printer" << gs1 << "123456789012" << "";
    QTest::newRow("printer, DataBar whose check digit does not match") << "printer" << 11 << "12345678901232" << "";
    QTest::newRow("printer, CODE32 of 7 digits") << "printer" << 20 << "1234567" << "";
    // CODE32 takes eight digits plus a check digit. Over 12345678 the odd places sum to 1+3+5+7 =
    // 16, and the even places doubled, with the digits of each result added, give 4+8+(1+2)+(1+6)
    // = 22. Since 38 ends in 8, 123456788 prints and 123456787 does not.
    QTest::newRow("printer, CODE32 with its check digit")
        << "printer" << 20 << "123456788" << "[штрихкод принтера, тип 20: 123456788; штрих 2, высота 100, HRI 2, шрифт 1]";
    QTest::newRow("printer, CODE32 whose check digit does not match") << "printer" << 20 << "123456787" << "";
    QTest::newRow("printer, CODE32 of 10 digits") << "printer" << 20 << "1234567880" << "";
    QTest::newRow("printer, EAN-8 of 6 digits") << "printer" << 3 << "123456" << "";
    QTest::newRow("EAN-13 of 11 digits") << "ean13" << 0 << "12345678901" << "";
    QTest::newRow("EAN-13 of 12 digits, zeros in front")
        << "ean13" << 0 << "000000001236" << "[штрихкод EAN-13: 000000001236]";
    // Bytes past 127 go into Code128 after FNC4; a character the code page lacks would print as '?'.
    QTest::newRow("printer, CODE128 of Cyrillic")
        << "printer" << 8 << "АБВ" << "[штрихкод принтера, тип 8: АБВ; штрих 2, высота 100, HRI 2, шрифт 1]";
    // Unlike the Cyrillic row above, "é" is absent from the register's code page, so both Code128
    // paths refuse it; the next row shows CODE93 refusing even Cyrillic.
    QTest::newRow("printer, CODE128 of a letter the code page lacks") << "printer" << 8 << "café" << "";
    QTest::newRow("graphics, Code128 of a letter the code page lacks") << "graph" << 4 << "café" << "";
    QTest::newRow("printer, CODE93 of Cyrillic") << "printer" << 7 << "АБВ" << "";
}

// The kind, data and parameters stay on the paper; a print the model cannot make prints nothing.
void TestBarcodeModel::linearPrintsTakeTheirKindsAndData()
{
    QFETCH(QString, method);
    QFETCH(int, type);
    QFETCH(QString, data);
    QFETCH(QString, paper);
    TTarvin d;
    d.BarcodeType = type;
    d.BarCode = data;
    d.BarWidth = 2;
    // LineNumber is the bar height that the expected lines show as "высота 100". Graph and line
    // prints show width, height, alignment and text; the printer shows width, height, HRI and
    // font.
    d.LineNumber = 100;
    d.BarcodeAlignment = 1;
    d.PrintBarcodeText = 3;
    d.HRIPosition = 2;
    d.FontType = 1;
    // Expects 51 exactly when the row's paper is empty, then compares the whole last tape line, so
    // a refused print must leave no line at all.
    QCOMPARE(PrintLinear(d, method), paper.isEmpty() ? 51 : 0);
    QCOMPARE(LastPaperLine(), paper);
}

void TestBarcodeModel::codeCarriesTheBytesGiven_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("bytes");  // as a decoder reads them, in the register's code page
    // Each Cyrillic letter comes out as one byte of the register's code page in all three Code128
    // paths, not as a multi-byte sequence.
    QTest::newRow("printer, CODE128 of Cyrillic") << "printer" << 8 << "АБВ" << QByteArray("\xC0\xC1\xC2");
    QTest::newRow("lines, Code128B of Cyrillic") << "line" << 1 << "АБВ" << QByteArray("\xC0\xC1\xC2");
    QTest::newRow("graphics, Code128 auto of Cyrillic") << "graph" << 4 << "АБВ" << QByteArray("\xC0\xC1\xC2");
    QTest::newRow("graphics, Code128 auto, mixed") << "graph" << 4 << "Код 128: №5"
                                                   << QByteArray("\xCA\xEE\xE4 128: \xB9" "5");
    QTest::newRow("graphics, ITF-14 with its check digit") << "graph" << 7 << "12345678901231"
                                                           << QByteArray("12345678901231");
    // Thirteen ITF-14 digits gain their check digit 1, so the decoder reads the same fourteen
    // digits as the row before.
    QTest::newRow("graphics, ITF-14 of 13 digits") << "graph" << 7 << "1234567890123" << QByteArray("12345678901231");
    QTest::newRow("printer, EAN-8 with its check digit") << "printer" << 3 << "96385074" << QByteArray("96385074");
    QTest::newRow("printer, UPC-E with its check digit") << "printer" << 1 << "01234565" << QByteArray("01234565");
    QTest::newRow("printer, UPC-A with its check digit") << "printer" << 0 << "123456789012"
                                                         << QByteArray("123456789012");
    // CODE32 is Code 39 of its nine digits as a number in base 32.
    QTest::newRow("printer, CODE32 of 8 digits") << "printer" << 20 << "12345678" << QByteArray("3PRM8N");
    QTest::newRow("printer, CODE32 with its check digit") << "printer" << 20 << "123456788" << QByteArray("3PRM8N");
    // In 012345676 the doubled even-place digits 5 and 7 give 10 and 14, which count as 1 and 5.
    // The even places then total 2+6+1+5 = 14, and with the odd places' 12 the sum is 26, so the
    // check digit is 6.
    QTest::newRow("printer, CODE32 of a doubled digit past 9") << "printer" << 20 << "012345676"
                                                               << QByteArray("0CSSBD");
}

// What a decoder reads off the paper is the data given, byte for byte.
void TestBarcodeModel::codeCarriesTheBytesGiven()
{
    QFETCH(QString, method);
    QFETCH(int, type);
    QFETCH(QString, data);
    QFETCH(QByteArray, bytes);
    TTarvin d;
    d.BarcodeType = type;
    d.BarCode = data;
    d.BarWidth = 2;
    d.LineNumber = 100;
    // Only the data, BarWidth and LineNumber are set; the other properties stay as a new control
    // has them.
    QCOMPARE(PrintLinear(d, method), 0);
    const QList<TPaperLine> paper = Emulator().DefaultRegister()->Tape().Lines();
    // Exactly one tape line is expected, so paper.first() is this print, and its picture must
    // decode back to the row's bytes.
    QCOMPARE(paper.size(), 1);
    QCOMPARE(ReadBarcodeBytes(paper.first().Picture), bytes);
}

// A symbol reads on from its start block through full blocks; what was not loaded cannot be printed.
void TestBarcodeModel::symbolIsPrintedFromTheBlocksLoaded()
{
    TTarvin d;
    // Block 0 gets its full 64 bytes of 0x41 and block 1 gets three bytes, so a symbol starting at
    // block 0 can run to 64 + 3 = 67 bytes.
    QCOMPARE(LoadBlock(d, 0, QString(QStringLiteral("41 ")).repeated(64)), 0);
    QCOMPARE(LoadBlock(d, 1, QStringLiteral("42 43 44 ")), 0);
    // Parameter 3 shows up on the tape as the third of the five printed parameters.
    d.BarcodeParameter3 = 6;
    QCOMPARE(Print2D(d, 0, 67), 0);
    // Longer data shows only its first eight bytes on the tape, followed by an ellipsis.
    QCOMPARE(LastPaperLine(), QStringLiteral("[2D-штрихкод, тип 3, 67 байт: 41 41 41 41 41 41 41 41 ...; "
                                             "параметры 0 0 6 0 0, выравнивание 0]"));
    // Starting at block 1 reads just its first two bytes, 42 43.
    QCOMPARE(Print2D(d, 1, 2), 0);
    QCOMPARE(LastPaperLine(), QStringLiteral("[2D-штрихкод, тип 3, 2 байт: 42 43; параметры 0 0 6 0 0, выравнивание 0]"));
    QCOMPARE(Print2D(d, 0, 68), 51);  // one byte past the short block
    QCOMPARE(Print2D(d, 2, 1), 51);   // a block never loaded
    // A zero length is refused just as an overlong one is.
    QCOMPARE(Print2D(d, 0, 0), 51);
    // The last Print2D call left the start block at 0, and 64 bytes fit in block 0 alone, so only
    // the kind decides the next two results.
    d.BarcodeDataLength = 64;
    d.BarcodeType = 4;  // no 2D kind
    QCOMPARE(d.Print2DBarcode(), 51);
    // Kind 131 is accepted as a 2D kind, whereas 4 is not.
    d.BarcodeType = 131;
    QCOMPARE(d.Print2DBarcode(), 0);
}

void TestBarcodeModel::blocksTheRegisterCannotKeepAreRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("result");
    // Blocks are numbered 0 to 1023 and hold 1 to 64 bytes, and only block type 0 is accepted.
    QTest::newRow("the last block") << 0 << 1023 << "00 " << 0;
    QTest::newRow("past the memory") << 0 << 1024 << "00 " << 51;
    QTest::newRow("another block type") << 1 << 0 << "00 " << 51;
    QTest::newRow("no bytes") << 0 << 0 << "" << 51;
    QTest::newRow("65 bytes") << 0 << 0 << QString(QStringLiteral("FF ")).repeated(65) << 51;
}

void TestBarcodeModel::blocksTheRegisterCannotKeepAreRefused()
{
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(QString, hex);
    QFETCH(int, result);
    TTarvin d;
    QCOMPARE(LoadBlock(d, number, hex, type), result);
}

// BarCode and BlockDataHex both carry the data; the one set last is printed, and loaded from block 0.
void TestBarcodeModel::loadAndPrintTakesTheDataSetLast()
{
    TTarvin d;
    d.BarcodeType = 131;
    d.BlockDataHex = QStringLiteral("01 02 ");
    // BarCode is set after BlockDataHex, so its two characters, one byte each, are printed and the
    // hex is passed over.
    d.BarCode = QStringLiteral("Ая");
    QCOMPARE(d.LoadAndPrint2DBarcode(), 0);
    QCOMPARE(LastPaperLine(), QStringLiteral("[2D-штрихкод, тип 131, 2 байт: C0 FF; параметры 0 0 0 0 0, выравнивание 0]"));
    // Setting the hex after BarCode makes the hex the data again, so its three bytes load into
    // block 0 and print.
    d.BlockDataHex = QStringLiteral("01 02 03 ");
    QCOMPARE(d.LoadAndPrint2DBarcode(), 0);
    // Printing block 0 on its own confirms that those three bytes were stored there.
    QCOMPARE(Print2D(d, 0, 3), 0);
    QCOMPARE(LastPaperLine(), QStringLiteral("[2D-штрихкод, тип 3, 3 байт: 01 02 03; параметры 0 0 0 0 0, выравнивание 0]"));
    // An empty BarCode set last is refused rather than falling back to the hex that is still set.
    d.BarCode = QString();
    QCOMPARE(d.LoadAndPrint2DBarcode(), 51);
    d.BarCode = QStringLiteral("café");  // 'é' would print as '?'
    QCOMPARE(d.LoadAndPrint2DBarcode(), 51);
}

void TestBarcodeModel::symbolParametersKeepToTheirRanges_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("parameters");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("result");
    // The link is short data for the range checks; the 300 sevens are enough that a five-column
    // PDF417 needs more than four rows.
    const QByteArray link = "https://check.egais.ru?id=1";
    const QByteArray digits(300, '7');
    // QR: "Размер точки, 3-8:" (0 the printer's own, three dots).
    for (const int dots : {1, 2, 9})
        QTest::addRow("QR, %d dots a module", dots) << 3 << QList<int>{0, 0, dots, 0, 0} << link << 51;
    // 0 keeps the printer's own dot size and is accepted, as are both ends of the range 3..8.
    for (const int dots : {0, 3, 8})
        QTest::addRow("QR, %d dots", dots) << 3 << QList<int>{0, 0, dots, 0, 0} << link << 0;
    // PDF417: columns 0..30, rows 0 or 3..90, module width and row height 2..8 (0 the printer's own).
    QTest::newRow("PDF417, rows too few for the data") << 0 << QList<int>{5, 4, 2, 0, 0} << digits << 51;
    QTest::newRow("PDF417, the rows it needs") << 0 << QList<int>{5, 0, 2, 0, 0} << digits << 0;
    QTest::newRow("PDF417, modules of one dot") << 0 << QList<int>{0, 0, 1, 0, 0} << link << 51;
    QTest::newRow("PDF417, modules of nine dots") << 0 << QList<int>{0, 0, 9, 0, 0} << link << 51;
    QTest::newRow("PDF417, rows of one module") << 0 << QList<int>{0, 0, 2, 1, 0} << link << 51;
    QTest::newRow("PDF417, rows of eight modules") << 0 << QList<int>{0, 0, 2, 8, 0} << link << 0;
    QTest::newRow("PDF417, rows of nine modules") << 0 << QList<int>{0, 0, 2, 9, 0} << link << 51;
}

// A parameter outside its caption's range, or a symbol that cannot be what was asked, prints nothing.
void TestBarcodeModel::symbolParametersKeepToTheirRanges()
{
    QFETCH(int, type);
    QFETCH(QList<int>, parameters);
    QFETCH(QByteArray, data);
    QFETCH(int, result);
    TTarvin d;
    d.BarcodeType = type;
    // fromLatin1 turns the ASCII test data into the BarCode string, which LoadAndPrint2DBarcode
    // then prints as the data set last.
    d.BarCode = QString::fromLatin1(data);
    d.BarcodeParameter1 = parameters[0];
    d.BarcodeParameter2 = parameters[1];
    d.BarcodeParameter3 = parameters[2];
    d.BarcodeParameter4 = parameters[3];
    d.BarcodeParameter5 = parameters[4];
    QCOMPARE(d.LoadAndPrint2DBarcode(), result);
    // A refusal must leave the tape without any line, and a success must leave one.
    QCOMPARE(LastPaperLine().isEmpty(), result != 0);
}

void TestBarcodeModel::onlyBarsTakeTheBarHeight_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("result");
    // Matrix kinds 3 and 11 print with a zero height, while Code128 (kind 4) needs at least one
    // dot.
    QTest::newRow("QR of no bar height") << 3 << 0 << 0;
    QTest::newRow("AZTEC of no bar height") << 11 << 0 << 0;
    QTest::newRow("Code128 of no bar height") << 4 << 0 << 51;
    QTest::newRow("Code128 of one dot") << 4 << 1 << 0;
}

// "Высота штрихкода" is the height of a code's bars: a matrix code has none to refuse it for.
void TestBarcodeModel::onlyBarsTakeTheBarHeight()
{
    QFETCH(int, type);
    QFETCH(int, height);
    QFETCH(int, result);
    TTarvin d;
    d.BarcodeType = type;
    d.BarCode = QStringLiteral("12345678");
    d.BarWidth = 2;
    // LineNumber is the bar height that these rows vary.
    d.LineNumber = height;
    QCOMPARE(d.PrintBarcodeGraph(), result);
}

// Five bytes hold the twelve digits, not the thirteen with the check digit: 4 601 234 567 893 is past
// their largest number.
void TestBarcodeModel::ean13GoesOutAsItsTwelveDigits()
{
    TTarvin d;
    d.BarCode = QStringLiteral("4601234567893");
    QCOMPARE(d.PrintBarCode(), 0);
    // ECRInput holds the bytes sent, as space-separated hex; fields −6 to −2 from the end are the
    // five code bytes, least significant first. 460123456789 is 0x6B217EC515, whereas the thirteen
    // digits exceed 2^40 − 1 = 1099511627775.
    QCOMPARE(d.ECRInput().section(u' ', -6, -2), QStringLiteral("15 C5 7E 21 6B"));  // 460123456789
    d.BarCode = QStringLiteral("000000000123");
    QCOMPARE(d.PrintBarCode(), 0);
    // 123 is 0x7B, so with leading zeros the four higher bytes stay 00.
    QCOMPARE(d.ECRInput().section(u' ', -6, -2), QStringLiteral("7B 00 00 00 00"));
}

REGISTER_TEST(TestBarcodeModel)

#include "tst_BarcodeModel.moc"
