/*
 * Tests two printing pages against the emulated register. The line page prints a typed hex line,
 * or a black line whose byte count is checked against the widest line the model reports. The other
 * page has the driver load a picture file itself and then draw its lines. Each test builds the
 * page in a harness, often calls Driver() and clears the emulator's recorder before clicking, then
 * compares the recorded calls, the error boxes and the emulated tape.
 */
#include "Emulator.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <list>

namespace {

// The print targets written before each print call, in this order.
const QStringList Targets{"set UseReceiptRibbon := True", "set UseJournalRibbon := True", "set UseSlipDocument := True",
                          "set DelayedPrint := False", "set UseSlipCheck := False"};

// The default model with the widest graphics line it reports; kept for the run, as the register
// refers to its profile.
const TModelProfile &LineWidthModel(int maxLineWidth)
{
    // List elements keep their addresses when later profiles are added, so the register can go on
    // referring to an earlier one.
    static std::list<TModelProfile> models;
    TModelProfile &profile = models.emplace_back(DefaultModelProfile());
    profile.Key = QStringLiteral("line width");
    // operator[] sets parameter 55 whether or not the default profile already holds it.
    profile.Params[55] = OleVariant(maxLineWidth);
    return profile;
}

} // namespace

// The page "Линия" (a hex line, a black line) and the page "Изображение из файла" (the driver's own
// picture load).
class TestPrintLinePages : public QObject
{
    Q_OBJECT

private slots:
    void hexLineIsPrintedAsTyped();
    void blackLineFitsTheModelsWidth_data();
    void blackLineFitsTheModelsWidth();
    void driverLoadsThePictureFileAndTellsItsLines();
};

void TestPrintLinePages::hexLineIsPrintedAsTyped()
{
    TPageHarness h(ReceiptsPrintingPageGroups(), QStringLiteral("Линия"));
    // Calling Driver() before clearing the recorder keeps any calls it makes out of the compared
    // record.
    Driver();
    Emulator().Recorder().Clear();
    h.Page()->findChild<QPushButton *>(QStringLiteral("btnPrintLine"))->click();
    QCOMPARE(h.Record(), Targets + QStringList({"set LineDataHex := \"FF FF FF FF FF FF FF FF FF FF FF FF \"",
                                                "set LineNumber := 10", "set LineSwapBytes := False", "call PrintLine = 0"}));
    // The printed picture is 10 rows high, matching the LineNumber of 10 sent with it.
    QCOMPARE(Emulator().DefaultRegister()->Tape().LastPicture().height(), 10);
}

void TestPrintLinePages::blackLineFitsTheModelsWidth_data()
{
    QTest::addColumn<int>("maxLineWidth");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QStringList>("errors");
    // Every row reads the width first. FontType 1 and parameter 55 come before any check of the
    // byte count.
    const QStringList width{"set FontType := 1", "set ModelParamNumber := 55", "call ReadModelParamValue = 0"};
    const QStringList print{"set LineNumber := 20", "call PrintLine = 0"};
    // The model's widest line counts bytes, as the page does: 72 bytes are the 576 dots it prints.
    QTest::newRow("the width passes") << 72 << 72
                                      << width + QStringList{"set LineData := \"" + QString(72, QChar(0x044F)) + "\""} + print
                                      << QStringList{};
    // Against a width of 72, both 73 and 576 bytes are refused after only the width read. In the
    // 0-byte row, empty line data is still printed.
    QTest::newRow("one more is refused") << 72 << 73 << width << QStringList{"Неверная длина линии"};
    QTest::newRow("576 bytes are far past the width") << 72 << 576 << width << QStringList{"Неверная длина линии"};
    QTest::newRow("0 bytes: empty line data") << 72 << 0 << width + QStringList{"set LineData := \"\""} + print
                                              << QStringList{};
    // When the model reports 0, the page also asks the font's metrics. Its 576 dots at eight a
    // byte are 72, so 73 is refused.
    QTest::newRow("no width reported: the font's 576 dots") << 0 << 73
                                                   << width + QStringList{"call GetFontMetrics = 0"} << QStringList{"Неверная длина линии"};
}

void TestPrintLinePages::blackLineFitsTheModelsWidth()
{
    QFETCH(int, maxLineWidth);
    QFETCH(int, bytes);
    QFETCH(QStringList, record);
    QFETCH(QStringList, errors);
    TPageHarness h(ReceiptsPrintingPageGroups(), QStringLiteral("Линия"));
    // The width is read on the click, so it comes from this profile.
    Emulator().Reset(LineWidthModel(maxLineWidth));
    h.SetText(QStringLiteral("seByteCount"), QString::number(bytes));
    Driver();
    Emulator().Recorder().Clear();
    h.Page()->findChild<QPushButton *>(QStringLiteral("btnPrintBlackLine"))->click();
    QCOMPARE(h.Record(), record);
    QCOMPARE(h.Boxes().Errors, errors);
    // Whether the line printed or was refused, the buttons end up enabled.
    QVERIFY(h.ButtonsEnabled());
}

void TestPrintLinePages::driverLoadsThePictureFileAndTellsItsLines()
{
    TPageHarness h(ReceiptsPrintingPageGroups(), QStringLiteral("Изображение из файла"));
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("logo.bmp"));
    QImage picture(20, 6, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QVERIFY(picture.save(fileName, "BMP"));
    // The test picture is offered to the file dialog that Открыть opens.
    SetModalRunner([fileName](QDialog *dialog) {
        qobject_cast<QFileDialog *>(dialog)->selectFile(fileName);
        return int(QDialog::Accepted);
    });
    QVERIFY(h.Press(QStringLiteral("Открыть")));
    // The file chosen in the dialog lands in edtFileName, which Загрузить из файла sends as
    // FileName.
    QCOMPARE(h.Text(QStringLiteral("edtFileName")), fileName);
    h.Verify({"Загрузить из файла",
              {"set LineNumber := 1", "set ShowProgress := False", "set CenterImage := True",
               "set FileName := \"" + fileName + "\"", "call LoadImage = 0"}, ""});
    QCOMPARE(h.Text(QStringLiteral("seFirstLineNumber")), QStringLiteral("1"));
    QCOMPARE(h.Text(QStringLiteral("seLastLineNumber")), QStringLiteral("6"));
    h.Verify({"Расширенная печать", Targets + QStringList{"set FirstLineNumber := 1", "set LastLineNumber := 6", "call DrawEx = 0"}, ""});
    // The drawn picture is 576 dots wide for a 20-dot file and 6 rows high.
    QCOMPARE(Emulator().DefaultRegister()->Tape().LastPicture().size(), QSize(576, 6));
    // A file the driver cannot read: its own error naming the file, nothing sent, the lines as the
    // driver still reports them.
    h.Verify({"Загрузить из файла",
              {"set LineNumber := 1", "set ShowProgress := False", "set CenterImage := True",
               "set FileName := \"nowhere.bmp\"", "call LoadImage = -18"}, "", {{"edtFileName", "nowhere.bmp"}}});
    // Code -18 comes with the driver's description naming the file. ECRInput stays empty, and the
    // last line still reads 6 from the earlier load.
    QCOMPARE(Driver().ResultCodeDescription(), QStringLiteral("Ошибка чтения файла \"nowhere.bmp\": файл не найден"));
    QCOMPARE(Driver().ECRInput(), QString());
    QCOMPARE(h.Text(QStringLiteral("seLastLineNumber")), QStringLiteral("6"));
}

REGISTER_TEST(TestPrintLinePages)
#include "tst_fmuPrintLine.moc"
