/*
 * Drives the "2D штрихкод" and "PDF417" pages through the emulator and checks the calls they
 * record and what lands on the emulated tape. TDataPage wraps the page harness with its own
 * temporary folder. It writes files there and answers the page's file dialog by choosing them, so
 * loading a file needs no user. Tests cover file data sent in 64-byte blocks or as one whole
 * block, data taken from a string, length limits and unreadable files, labels that change with the
 * barcode kind, and whether a cut follows a print. The printed pictures are decoded and measured
 * as a final check.
 */
#include "BarcodeReader.h"
#include "Emulator.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The calls a paper cut records: ten lines fed on the receipt ribbon, then the cut. Tests append
// these to the expected record only when a cut should follow.
const QStringList CutCalls{"set UseJournalRibbon := False", "set UseReceiptRibbon := True", "set UseSlipDocument := False",
                      "set StringQuantity := 10", "call FeedDocument", "set CutType := True", "call CutCheck"};

// A page whose open dialogs answer with a file of the test's folder.
struct TDataPage : TPageHarness
{
    // Captions are passed as UTF-8 byte strings because they are Cyrillic.
    explicit TDataPage(const char *caption) : TPageHarness(ReceiptsPrintingPageGroups(), QString::fromUtf8(caption)) {}

    QString Write(const QString &name, const QByteArray &data)
    {
        const QString fileName = Dir.filePath(name);
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            QTest::qFail("the file was not written", __FILE__, __LINE__);
        return fileName;
    }
    // Opens the file through the page's dialog.
    void Open(const QString &fileName)
    {
        // Any modal dialog the page opens is answered here instead of being shown. It is taken to
        // be a QFileDialog, the given file is selected, and the dialog is accepted.
        SetModalRunner([fileName](QDialog *dialog) {
            qobject_cast<QFileDialog *>(dialog)->selectFile(fileName);
            return int(QDialog::Accepted);
        });
        QVERIFY(Press(QStringLiteral("Открыть файл")));
    }
    void Click(const char *button) { Page()->findChild<QPushButton *>(QLatin1String(button))->click(); }
    // setChecked changes the box without emitting clicked, unlike Click on a button.
    void Check(const char *box, bool on) { Page()->findChild<QCheckBox *>(QLatin1String(box))->setChecked(on); }
    // The hex texts of the blocks the last press loaded.
    QStringList Blocks() const
    {
        QStringList blocks;
        const QStringList record = Record();
        for (qsizetype i = 0; i < record.size(); ++i)
            if (record[i].startsWith(QLatin1String("set BlockDataHex := ")) && record.value(i + 1) == "call LoadBlockData = 0")
                blocks << record[i].section(u'"', 1, 1);
        return blocks;
    }
    static QString LastPaperLine()
    {
        const QStringList paper = Emulator().DefaultRegister()->Tape().Text();
        // An empty tape gives a null string rather than failing.
        return paper.isEmpty() ? QString() : paper.constLast();
    }

    // Each page gets its own folder, which is removed when the page is destroyed.
    QTemporaryDir Dir;
};

QString Hex(const char *pair, int count)
{
    // Hex("41 ", 64) is the text of a 64-byte block of 'A', since each byte prints as two digits
    // and a blank.
    return QString::fromLatin1(pair).repeated(count);
}

} // namespace

// "2D штрихкод" and "PDF417": data from a file loaded in 64-byte blocks or sent whole, from a string,
// and the bound on a file's length.
class Test2DBarcodePages : public QObject
{
    Q_OBJECT

private slots:
    void uploadSendsTheFileIn64ByteBlocks_data();
    void uploadSendsTheFileIn64ByteBlocks();
    void everyByteValueReachesTheRegister();
    void fileIsReadWholeOrRefusedKeepingTheData_data();
    void fileIsReadWholeOrRefusedKeepingTheData();
    void stringPrintSendsTheKindAndItsParameters_data();
    void stringPrintSendsTheKindAndItsParameters();
    void parameterLabelsFollowTheKind();
    void pdf417SendsTheWholeFileAndItsColumns_data();
    void pdf417SendsTheWholeFileAndItsColumns();
    void pdf417WithoutDataIsRefusedUncut();
    void symbolsReadBack_data();
    void symbolsReadBack();
    void dotSizeAndAlignmentPlaceTheSymbol_data();
    void dotSizeAndAlignmentPlaceTheSymbol();
};

void Test2DBarcodePages::uploadSendsTheFileIn64ByteBlocks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("blocks");
    QTest::newRow("empty") << 0 << QStringList{};
    QTest::newRow("one block") << 64 << QStringList{Hex("41 ", 64)};
    // 65 bytes make one full block and a block of one byte; 130 make two full blocks and one of
    // two bytes.
    QTest::newRow("a byte more") << 65 << QStringList{Hex("41 ", 64), "41 "};
    QTest::newRow("two and two bytes") << 130 << QStringList{Hex("41 ", 64), Hex("41 ", 64), "41 41 "};
}

// The length and start block are set for the print, which prints what was loaded.
void Test2DBarcodePages::uploadSendsTheFileIn64ByteBlocks()
{
    QFETCH(int, size);
    QFETCH(QStringList, blocks);
    TDataPage h("2D штрихкод");
    h.Open(h.Write("data.bin", QByteArray(size, 'A')));
    QCOMPARE(h.Text("edtFileStatus"), QStringLiteral("Файл открыт, длина %1 байт").arg(size));
    h.SetText("seStartBlockNumber", "7");
    QVERIFY(h.Press(QStringLiteral("Загрузить данные")));
    QCOMPARE(h.Blocks(), blocks);
    // Each block adds exactly four recorded entries and the upload adds nothing else, so an empty
    // file records nothing.
    QCOMPARE(h.Record().size(), blocks.size() * 4);
    // After the upload the start block returns to 0 and the length field holds the file size,
    // ready for the print.
    QCOMPARE(h.Text("seStartBlockNumber"), QStringLiteral("0"));
    QCOMPARE(h.Text("seBarcodeDataLength"), QString::number(size));
    h.Click("btnPrintFile");
    // Printing zero bytes is refused with 51.
    QCOMPARE(h.LastResult(), size == 0 ? 51 : 0);
}

void Test2DBarcodePages::everyByteValueReachesTheRegister()
{
    TDataPage h("2D штрихкод");
    QByteArray data;
    // One byte of each value from 0 to 255 is 256 bytes, which is four 64-byte blocks.
    for (int b = 0; b < 256; ++b)
        data += char(b);
    h.Open(h.Write("bytes.bin", data));
    QVERIFY(h.Press(QStringLiteral("Загрузить данные")));
    QCOMPARE(h.Blocks().size(), 4);
    QVERIFY(h.Blocks().constFirst().startsWith(QLatin1String("00 01 02 03 ")));
    QVERIFY(h.Blocks().constLast().endsWith(QLatin1String(" FD FE FF ")));
    h.SetText("cbBarcodeType", "DATAMATRIX");
    h.Click("btnPrintFile");
    QCOMPARE(h.Calls().constLast(), QStringLiteral("Print2DBarcode = 0"));
    // The tape line shows the first eight bytes, then "...".
    QCOMPARE(h.LastPaperLine(), QStringLiteral("[2D-штрихкод, тип 1, 256 байт: 00 01 02 03 04 05 06 07 ...; "
                                               "параметры 0 0 6 0 2, выравнивание 0]"));
}

void Test2DBarcodePages::fileIsReadWholeOrRefusedKeepingTheData_data()
{
    QTest::addColumn<int>("size");  // -1: no such file
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("printed");  // the print's result: no data, or more than a PDF417 holds, is refused
    QTest::newRow("empty") << 0 << false << 0 << 51;
    // 65535 bytes are 1023 full blocks and one of 63, so 1024 blocks. The print is still refused
    // with 51 because the data exceeds what a PDF417 holds.
    QTest::newRow("the longest") << 65535 << false << 1024 << 51;
    // One byte past 65535, or a missing file, is refused and leaves the earlier three-byte file
    // loaded, which is one block that prints with 0.
    QTest::newRow("a byte too long") << 65536 << true << 1 << 0;
    QTest::newRow("missing") << -1 << true << 1 << 0;
}

// Both pages share the routine; a refusal names the file and leaves the earlier data loaded.
void Test2DBarcodePages::fileIsReadWholeOrRefusedKeepingTheData()
{
    QFETCH(int, size);
    QFETCH(bool, refused);
    QFETCH(int, blocks);
    QFETCH(int, printed);
    for (const char *caption : {"2D штрихкод", "PDF417"}) {
        TDataPage h(caption);
        // A first three-byte file is loaded so that a refusal can be seen to keep it.
        h.Open(h.Write("first.bin", "xyz"));
        const QString fileName = size < 0 ? h.Dir.filePath("none.bin") : h.Write("second.bin", QByteArray(size, 'B'));
        h.Open(fileName);
        const QString status = h.Text("edtFileStatus");
        if (refused) {
            QCOMPARE(h.Boxes().Errors.size(), 1);
            QVERIFY(h.Boxes().Errors.constFirst().contains(fileName));
            QCOMPARE(status, QStringLiteral("Файл открыт, длина 3 байт"));
        } else {
            QCOMPARE(h.Boxes().Errors, QStringList());
            QCOMPARE(status, QStringLiteral("Файл открыт, длина %1 байт").arg(size));
        }
        if (size == 65536)
            QCOMPARE(h.Boxes().Errors.constFirst(),
                     QStringLiteral("Ошибка чтения файла \"%1\": файл длиннее 65535 байт").arg(fileName));
        if (QLatin1String(caption) == QLatin1String("PDF417")) {
            QVERIFY(h.Press(QStringLiteral("Напечатать")));
            const int sent = refused ? 3 : size;
            // The PDF417 page sends the whole file as one BlockDataHex at the second record entry,
            // three characters per byte; after a refusal that is still "xyz".
            QCOMPARE(h.Record().value(1).size(), QStringLiteral("set BlockDataHex := \"\"").size() + 3 * sent);
            QCOMPARE(h.LastResult(), printed);
            // The steps that follow use the 2D page's block upload and its btnPrintFile, so the
            // PDF417 page stops here.
            continue;
        }
        QVERIFY(h.Press(QStringLiteral("Загрузить данные")));
        QCOMPARE(h.Blocks().size(), blocks);
        if (blocks > 0)
            QCOMPARE(h.Blocks().constLast(), refused ? QStringLiteral("78 79 7A ") : Hex("42 ", 63));
        h.Click("btnPrintFile");
        QCOMPARE(h.LastResult(), printed);
    }
}

void Test2DBarcodePages::stringPrintSendsTheKindAndItsParameters_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QStringList>("record");
    // ЕГАИС sends kind 131 with parameters 0 0 6 0 2 and centre alignment 0.
    QTest::newRow("ЕГАИС by default")
        << QStringList{"cbBarcodeType=ЕГАИС", "edtBarcode=https://check.egais.ru?id=1"} << false
        << QStringList{"set BarCode := \"https://check.egais.ru?id=1\"", "set BarcodeType := 131",
                       "set BarcodeStartBlockNumber := 0", "set BarcodeParameter1 := 0", "set BarcodeParameter2 := 0",
                       "set BarcodeParameter3 := 6", "set BarcodeParameter4 := 0", "set BarcodeParameter5 := 2",
                       "set BarcodeAlignment := 0", "set DelayedPrint := False", "call LoadAndPrint2DBarcode = 0"};
    // The empty string is refused with 51, yet the cut still runs when the box is ticked. The
    // start block, the first parameter and the alignment (2 for "вправо") go out as typed.
    QTest::newRow("an empty string is refused and cut all the same")
        << QStringList{"cbBarcodeType=AZTEC", "seBarcodeParameter1=255", "cbBarcodeAlignment=вправо",
                       "seStartBlockNumber=3"}
        << true
        << QStringList{"set BarCode := \"\"", "set BarcodeType := 2", "set BarcodeStartBlockNumber := 3",
                       "set BarcodeParameter1 := 255", "set BarcodeParameter2 := 0", "set BarcodeParameter3 := 6",
                       "set BarcodeParameter4 := 0", "set BarcodeParameter5 := 2", "set BarcodeAlignment := 2",
                       "set DelayedPrint := False", "call LoadAndPrint2DBarcode = 51"};
}

void Test2DBarcodePages::stringPrintSendsTheKindAndItsParameters()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, cut);
    QFETCH(QStringList, record);
    TDataPage h("2D штрихкод");
    for (const QString &field : fields)
        h.SetText(field.section(u'=', 0, 0), field.section(u'=', 1));
    h.Check("chbCutPaper", cut);
    h.Click("btnPrintString");
    // The entries after the barcode's own must be exactly the cut calls, or nothing. The call
    // results are left out of this comparison.
    QCOMPARE(h.Record(TPageHarness::TResults::Without).mid(record.size()), cut ? CutCalls : QStringList());
    QCOMPARE(h.Record().mid(0, record.size()), record);
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void Test2DBarcodePages::parameterLabelsFollowTheKind()
{
    TDataPage h("2D штрихкод");
    // Collects, in parameter order, the text of each label whose buddy is one of the five
    // parameter spin boxes.
    const auto labels = [&h] {
        QStringList texts;
        for (int i = 1; i <= 5; ++i) {
            auto *spin = h.Page()->findChild<QSpinBox *>(QStringLiteral("seBarcodeParameter%1").arg(i));
            for (QLabel *label : spin->parentWidget()->findChildren<QLabel *>())
                if (label->buddy() == spin)
                    texts << label->text();
        }
        return texts;
    };
    QCOMPARE(labels(), QStringList({"Параметр 1:", "Параметр 2:", "Параметр 3:", "Параметр 4:", "Параметр 5:"}));
    // The labels stay generic until UpdatePage fills them in for the current kind. Choosing
    // another kind afterwards relabels them with no further call.
    h.Page()->UpdatePage();
    QCOMPARE(labels(), QStringList({"Количество столбцов:", "Количество рядов:", "Ширина:", "Высота:",
                                    "Ур. коррекц. ошибок:"}));
    h.SetText("cbBarcodeType", "ЕГАИС");
    QCOMPARE(labels(), QStringList({"Версия, 0=авто:", "Маска, 0=авто:", "Размер точки, 3-8:", "Не используется",
                                    "Ур. коррекц. ошибок, 0-3:"}));
}

// Thirty columns of modules two dots wide make 1158 dots: wider than the paper's 576, refused, uncut.
void Test2DBarcodePages::pdf417SendsTheWholeFileAndItsColumns_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("result");
    QTest::newRow("chosen by the printer") << "0, autoselect" << 0 << 0;
    QTest::newRow("thirty") << "30" << 30 << 51;
}

void Test2DBarcodePages::pdf417SendsTheWholeFileAndItsColumns()
{
    QFETCH(QString, columns);
    QFETCH(int, sent);
    QFETCH(int, result);
    TDataPage h("PDF417");
    // The length is given explicitly because the data begins with a zero byte.
    h.Open(h.Write("data.bin", QByteArray("\x00\xFF" "A", 3)));
    h.SetText("cbColumnCount", columns);
    h.SetText("seRowCount", "90");
    h.SetText("cbModuleWidth", "2");
    h.SetText("seErrorCorrectionLevel", "5");
    h.SetText("cbBarcodeAlignment", "влево");
    QVERIFY(h.Press(QStringLiteral("Напечатать")));
    // BarcodeType is 0 on this page and the module width is sent as the third parameter. "влево"
    // goes out as alignment 1 here.
    QCOMPARE(h.Record(TPageHarness::TResults::Without),
             QStringList({"set BarcodeType := 0", "set BlockDataHex := \"00 FF 41 \"",
                          QStringLiteral("set BarcodeParameter1 := %1").arg(sent), "set BarcodeParameter2 := 90",
                          "set BarcodeParameter3 := 2", "set BarcodeParameter4 := 3", "set BarcodeParameter5 := 5",
                          "set BarcodeAlignment := 1", "call LoadAndPrint2DBarcode"})
                 + (result == 0 ? CutCalls : QStringList()));
    QCOMPARE(h.Calls().first(), QStringLiteral("LoadAndPrint2DBarcode = %1").arg(result));
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// A print the register refuses is not cut; "Выполнить отрезку" cuts whatever the box says.
void Test2DBarcodePages::pdf417WithoutDataIsRefusedUncut()
{
    TDataPage h("PDF417");
    QVERIFY(h.Press(QStringLiteral("Напечатать")));
    // With no file opened, the print is refused and is the only call recorded.
    QCOMPARE(h.Calls(), QStringList({"LoadAndPrint2DBarcode = 51"}));
    h.Check("chbCutPaper", false);
    // The button cuts even though the box is unticked.
    QVERIFY(h.Press(QStringLiteral("Выполнить отрезку")));
    QCOMPARE(h.Record(TPageHarness::TResults::Without), CutCalls);
}

// Every 2D kind with the page's parameters (six dots a module, level 2), from the string or, on
// "PDF417", from a file with that page's own defaults, read back by a real decoder.
void Test2DBarcodePages::symbolsReadBack_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("format");
    const QString link = QStringLiteral("https://check.egais.ru?id=1");
    QTest::newRow("PDF 417") << "2D штрихкод" << "PDF 417" << "2D BARCODE 0123456789" << "PDF417";
    QTest::newRow("DATAMATRIX") << "2D штрихкод" << "DATAMATRIX" << "2D BARCODE 0123456789" << "DataMatrix";
    QTest::newRow("AZTEC") << "2D штрихкод" << "AZTEC" << "2D BARCODE 0123456789" << "Aztec";
    QTest::newRow("QR Code") << "2D штрихкод" << "QR Code" << link << "QRCode";
    QTest::newRow("ЕГАИС") << "2D штрихкод" << "ЕГАИС" << link << "QRCode";
    // An empty kind marks the row that opens a file of 300 '7's instead of typing a string.
    QTest::newRow("PDF417 page") << "PDF417" << "" << QString(300, u'7') << "PDF417";
}

void Test2DBarcodePages::symbolsReadBack()
{
    QFETCH(QString, page);
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QString, format);
    TDataPage h(qPrintable(page));
    if (type.isEmpty()) {
        // The data is plain ASCII, so toLatin1 keeps it byte for byte.
        h.Open(h.Write("data.bin", data.toLatin1()));
        QVERIFY(h.Press(QStringLiteral("Напечатать")));
    } else {
        h.SetText("cbBarcodeType", type);
        h.SetText("edtBarcode", data);
        h.Click("btnPrintString");
    }
    QCOMPARE(h.Calls().first(), QStringLiteral("LoadAndPrint2DBarcode = 0"));
    // The last picture on the tape is decoded, and both the format and the text must match the
    // input.
    QCOMPARE(ReadBarcode(Emulator().DefaultRegister()->Tape().LastPicture()), (TReadBarcode{format, data}));
}

void Test2DBarcodePages::dotSizeAndAlignmentPlaceTheSymbol_data()
{
    // "https://check.egais.ru?id=1" at level 2 (Q) is a symbol of 29 modules.
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<int>("dots");
    QTest::addColumn<QRect>("ink");
    // 29 modules of 3 dots are 87 dots wide; centred on 576 dots, the left edge is (576 - 87) / 2
    // = 244.
    QTest::newRow("centre, 3 dots") << "по центру" << 3 << QRect((576 - 87) / 2, 0, 87, 87);
    // At 6 dots the symbol is 174 wide: centred it starts at 201, and right-aligned at 402.
    QTest::newRow("centre, 6 dots") << "по центру" << 6 << QRect((576 - 174) / 2, 0, 174, 174);
    QTest::newRow("left") << "влево" << 6 << QRect(0, 0, 174, 174);
    QTest::newRow("right") << "вправо" << 6 << QRect(576 - 174, 0, 174, 174);
}

void Test2DBarcodePages::dotSizeAndAlignmentPlaceTheSymbol()
{
    QFETCH(QString, alignment);
    QFETCH(int, dots);
    QFETCH(QRect, ink);
    TDataPage h("2D штрихкод");
    h.SetText("cbBarcodeType", "QR Code");
    h.SetText("edtBarcode", "https://check.egais.ru?id=1");
    h.SetText("cbBarcodeAlignment", alignment);
    h.SetText("seBarcodeParameter3", QString::number(dots));
    h.Click("btnPrintString");
    const QImage picture = Emulator().DefaultRegister()->Tape().LastPicture();
    // The picture is always the paper's full 576-dot width, so the ink's rectangle shows where the
    // symbol was placed.
    QCOMPARE(picture.width(), 576);
    QCOMPARE(Ink(picture), ink);
}

REGISTER_TEST(Test2DBarcodePages)

#include "tst_fmu2DBarcode.moc"
