/*
 * Tests the emulated register's graphics commands through the TTarvin driver. Results are read
 * back from the register's graphics memory and from the paper tape it prints on. Loads are checked
 * against line ranges and model width limits. Draw, DrawScale and PrintLine are checked by
 * sampling dots in the tape's last picture, and LoadImage by loading a BMP written to a temporary
 * folder. init resets the emulator before each test, so the tape starts empty, and the refusal
 * checks rely on that.
 */
#include "CodePage.h"
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QImage>
#include <algorithm>
#include <QTemporaryDir>
#include <QTest>

using TLoad = TCall;

namespace {

TEmulatedRegister &Register()
{
    // Shorthand for the emulator's default register, whose tape and graphics memory the checks
    // read.
    return *Emulator().DefaultRegister();
}

QString Bytes(const QByteArray &data)
{
    // Turns raw bytes into the QString form that LineData takes, through the ANSI code page.
    // StringToAnsi turns it back.
    return AnsiToString(data);
}

// Whether the paper's last picture has a dot at (x, y).
bool Dot(int x, int y)
{
    const QImage picture = Register().Tape().LastPicture();
    // The colour is masked to its RGB part so alpha is ignored, and only pure black counts as a
    // dot.
    return (picture.pixel(x, y) & 0xFFFFFF) == 0;
}

} // namespace

// The printer's graphics: loads into its memory within its lines and print width, draws of what was
// loaded as pictures on the paper, raw lines, and pictures loaded from files.
class TestGraphicsModel : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loadsOutsideTheLinesAreRefused_data();
    void loadsOutsideTheLinesAreRefused();
    void blocksLoadOnlyWhereTheModelSaysSo();
    void drawPrintsTheLoadedLinesAsAPicture();
    void printLineTakesHexWrittenLastRepeatedAndSwapped();
    void printLineWiderThanThePrinterIsRefused_data();
    void printLineWiderThanThePrinterIsRefused();
    void loadImageCentresThePictureAndTellsItsLines();
    void loadImageRefusesWhatItCannotDecode();
};

void TestGraphicsModel::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestGraphicsModel::loadsOutsideTheLinesAreRefused_data()
{
    QTest::addColumn<TLoad>("load");
    QTest::addColumn<int>("result");
    QTest::newRow("plain line 200") << TLoad([](TTarvin &d) { d.LineNumber = 200; d.LineData = Bytes("\x01"); return d.LoadLineData(); }) << 0;
    QTest::newRow("plain line 201") << TLoad([](TTarvin &d) { d.LineNumber = 201; d.LineData = Bytes("\x01"); return d.LoadLineData(); }) << 51;
    QTest::newRow("empty data") << TLoad([](TTarvin &d) { d.LineNumber = 1; d.LineData = QString(); return d.LoadLineData(); }) << 51;
    QTest::newRow("extended line 0") << TLoad([](TTarvin &d) { d.LineNumber = 0; d.LineData = Bytes("\x01"); return d.LoadLineDataEx(); }) << 51;
    // In the default model 80 bytes fill two rows. Starting at 1199 they end at 1200, and starting
    // at 1200 they would pass it.
    QTest::newRow("block ending at 1200") << TLoad([](TTarvin &d) {
        d.LineNumber = 1199; d.LineData = Bytes(QByteArray(80, '\x01')); return d.LoadLineDataEx(); }) << 0;
    QTest::newRow("block past 1200") << TLoad([](TTarvin &d) {
        d.LineNumber = 1200; d.LineData = Bytes(QByteArray(80, '\x01')); return d.LoadLineDataEx(); }) << 51;
    QTest::newRow("512: a buffer there is not") << TLoad([](TTarvin &d) {
        d.FirstLineNumber = 1; d.LineLength = 2; d.LineNumber = 1; d.GraphBufferType = 2; d.LineData = Bytes("\x01\x02");
        return d.LoadGraphics512(); }) << 51;
    // With LineLength 2 and LineNumber 2, the load expects 2 × 2 = 4 bytes, but the data holds
    // only 2.
    QTest::newRow("512: rows that do not fill the data") << TLoad([](TTarvin &d) {
        d.FirstLineNumber = 1; d.LineLength = 2; d.LineNumber = 2; d.GraphBufferType = 1; d.LineData = Bytes("\x01\x02");
        return d.LoadGraphics512(); }) << 51;
    // Draw refuses a range starting at 0 and a last line before the first.
    QTest::newRow("draw 0-10") << TLoad([](TTarvin &d) { d.FirstLineNumber = 0; d.LastLineNumber = 10; return d.Draw(); }) << 51;
    QTest::newRow("draw backwards") << TLoad([](TTarvin &d) { d.FirstLineNumber = 5; d.LastLineNumber = 4; return d.Draw(); }) << 51;
    // For PrintLine, LineNumber is a repeat count, as
    // printLineTakesHexWrittenLastRepeatedAndSwapped shows, so zero repeats are refused.
    QTest::newRow("print line 0 times") << TLoad([](TTarvin &d) { d.LineDataHex = QStringLiteral("FF"); d.LineNumber = 0; return d.PrintLine(); }) << 51;
}

void TestGraphicsModel::loadsOutsideTheLinesAreRefused()
{
    QFETCH(TLoad, load);
    QFETCH(int, result);
    TTarvin driver;
    QCOMPARE(load(driver), result);
    // A refused command must leave no line on the tape, which works only because init left the
    // tape empty.
    if (result != 0)
        QVERIFY(Register().Tape().Lines().isEmpty());
}

// Model parameter 51: "fs-net" takes rows of 40 bytes in one LoadLineDataEx, "fm" one line a command,
// cut to its 432 dots. LineData reads back as written, every byte value surviving.
void TestGraphicsModel::blocksLoadOnlyWhereTheModelSaysSo()
{
    QByteArray data;
    // The bytes run 0xB0 to 0xFF, all in the high half, where an ANSI round trip could alter a
    // value.
    for (int i = 0; i < 80; ++i)
        data += char(0xB0 + i);
    for (const auto &[key, blocks] : {std::pair{"fs-net", true}, std::pair{"fm", false}}) {
        Emulator().Reset(ModelProfile(QString::fromLatin1(key)));
        // Each Reset is followed by RegisterEmulatedTarvin again, as init does after its own
        // Reset.
        RegisterEmulatedTarvin();
        TTarvin driver;
        driver.ModelParamNumber = 51;
        QCOMPARE(driver.ReadModelParamValue(), 0);
        QCOMPARE(OleVariant(driver.ModelParamValue), OleVariant(blocks));
        driver.LineNumber = 3;
        driver.LineData = Bytes(data);
        QCOMPARE(driver.LoadLineDataEx(), 0);
        QCOMPARE(StringToAnsi(driver.LineData()), data);
        // With blocks, rows 3 and 4 take 40 bytes each. Without them, row 3 keeps only 432 / 8 =
        // 54 bytes and row 4 stays empty.
        QCOMPARE(Register().Graphics().Line(0, 3), blocks ? data.left(40) : data.left(54));
        QCOMPARE(Register().Graphics().Line(0, 4), blocks ? data.mid(40) : QByteArray());
    }
}

// The width bar's 80 bytes are cut to the 576 dots the model prints; the draw shows the lines it
// names, dot for dot, the leftmost dot in bit 0.
void TestGraphicsModel::drawPrintsTheLoadedLinesAsAPicture()
{
    TTarvin driver;
    driver.LineNumber = 2;
    // 80 bytes of 0xFF make 640 dots, which are cut to 576 (72 bytes), so dot 575 is set.
    driver.LineData = Bytes(QByteArray(80, '\xFF'));
    QCOMPARE(driver.LoadLineData(), 0);
    driver.LineNumber = 3;
    // 0x01 sets dot 0 and 0x80 sets dot 15. Dot 8, bit 0 of the second byte, stays clear.
    driver.LineData = Bytes("\x01\x80");
    QCOMPARE(driver.LoadLineData(), 0);
    driver.FirstLineNumber = 2;
    driver.LastLineNumber = 3;
    QCOMPARE(driver.Draw(), 0);
    const TPaperLine printed = Register().Tape().Lines().constLast();
    QCOMPARE(printed.Text, QStringLiteral("графика, линии 2-3"));
    // Two loaded lines make a picture two dots high, one row each.
    QCOMPARE(printed.Picture.size(), QSize(576, 2));
    QVERIFY(Dot(575, 0));
    QVERIFY(Dot(0, 1) && !Dot(1, 1) && !Dot(8, 1) && Dot(15, 1));
    driver.VertScale = 2;
    driver.HorizScale = 3;
    QCOMPARE(driver.DrawScale(), 0);
    // HorizScale 3 triples the width to 1728, and VertScale 2 doubles the two rows to 4.
    QCOMPARE(Register().Tape().LastPicture().size(), QSize(576 * 3, 4));
}

void TestGraphicsModel::printLineTakesHexWrittenLastRepeatedAndSwapped()
{
    TTarvin driver;
    driver.LineData = Bytes("\xFF\xFF");
    driver.LineDataHex = QStringLiteral("01 zz 80");  // the hex token rule: "01" alone
    driver.LineNumber = 3;
    driver.LineSwapBytes = false;
    QCOMPARE(driver.PrintLine(), 0);
    // Three repeats give three rows. Dot 0 set in the last row and dot 8 clear show that only 0x01
    // printed, not LineData's 0xFF bytes.
    QCOMPARE(Register().Tape().LastPicture().height(), 3);
    QVERIFY(Dot(0, 2) && !Dot(8, 0));
    driver.LineSwapBytes = true;
    QCOMPARE(driver.PrintLine(), 0);
    // With swapping on, the same 0x01 lands on dot 7 instead of dot 0.
    QVERIFY(!Dot(0, 0) && Dot(7, 0));
    driver.LineData = Bytes(QByteArray("\x00\x01", 2));  // written last: its bytes print
    driver.LineSwapBytes = false;
    QCOMPARE(driver.PrintLine(), 0);
    // LineData written after LineDataHex wins. Its first byte, 0x00, leaves dot 0 clear and its
    // second, 0x01, sets dot 8.
    QVERIFY(!Dot(0, 0) && Dot(8, 0));
}

// The widest line the model reports counts bytes: 72 print across the 576 dots, one more is refused
// and nothing prints.
void TestGraphicsModel::printLineWiderThanThePrinterIsRefused_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("pictures");  // on the tape afterwards
    QTest::newRow("72 bytes") << 72 << 0 << 1;
    QTest::newRow("73 bytes") << 73 << 51 << 0;
    QTest::newRow("576 bytes") << 576 << 51 << 0;
}

void TestGraphicsModel::printLineWiderThanThePrinterIsRefused()
{
    QFETCH(int, bytes);
    QFETCH(int, result);
    QFETCH(int, pictures);
    TTarvin driver;
    driver.ModelParamNumber = 55;
    QCOMPARE(driver.ReadModelParamValue(), 0);
    // Parameter 55 reports 72 bytes, which is 576 dots / 8.
    QCOMPARE(OleVariant(driver.ModelParamValue), OleVariant(72));
    driver.LineData = Bytes(QByteArray(bytes, '\xFF'));
    driver.LineNumber = 2;
    QCOMPARE(driver.PrintLine(), result);
    const QList<TPaperLine> lines = Register().Tape().Lines();
    // Counting only tape lines with a picture shows that a refused line left no picture at all.
    QCOMPARE(int(std::count_if(lines.cbegin(), lines.cend(), [](const TPaperLine &line) { return !line.Picture.isNull(); })),
             pictures);
    if (pictures)
        QCOMPARE(Register().Tape().LastPicture().size(), QSize(576, 2));
}

void TestGraphicsModel::loadImageCentresThePictureAndTellsItsLines()
{
    QTemporaryDir dir;
    QImage picture(10, 3, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // A 10 by 3 white picture with a single black pixel at its top-left corner.
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    const QString fileName = dir.filePath(QStringLiteral("logo.bmp"));
    QVERIFY(picture.save(fileName, "BMP"));
    TTarvin driver;
    driver.FileName = fileName;
    driver.LineNumber = 7;
    driver.CenterImage = true;
    QCOMPARE(driver.LoadImage(), 0);
    QCOMPARE(driver.FirstLineNumber(), 7);
    QCOMPARE(driver.LastLineNumber(), 9);
    QCOMPARE(driver.Draw(), 0);
    // Centred, the 10-dot picture starts at (576 - 10) / 2 = 283, so the black pixel prints there
    // and not at dot 0.
    QVERIFY(Dot((576 - 10) / 2, 0));
    QVERIFY(!Dot(0, 0));
}

// The driver reads the file before it sends anything: a file missing or no picture is its own error,
// naming the file, and the register is not asked.
void TestGraphicsModel::loadImageRefusesWhatItCannotDecode()
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("note.bmp"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString missing = dir.filePath(QStringLiteral("missing.bmp"));
    TTarvin driver;
    // Set beforehand so the check after a failed load shows it was left unchanged.
    driver.FirstLineNumber = 5;
    for (const auto &[fileName, reason] : {std::pair{text, "это не изображение"}, std::pair{missing, "файл не найден"}}) {
        driver.FileName = fileName;
        QCOMPARE(driver.LoadImage(), -18);
        QCOMPARE(driver.ResultCodeDescription(),
                 QStringLiteral("Ошибка чтения файла \"%1\": %2").arg(fileName, QString::fromUtf8(reason)));
        // Empty ECRInput and ECROutput show that no exchange took place.
        QCOMPARE(driver.ECRInput(), QString());
        QCOMPARE(driver.ECROutput(), QString());
        QCOMPARE(driver.FirstLineNumber(), 5);
    }
}

REGISTER_TEST(TestGraphicsModel)
#include "tst_GraphicsModel.moc"
