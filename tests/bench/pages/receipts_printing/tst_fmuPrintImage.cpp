/*
 * Drives the image page through a harness. Each test resets the emulated register to a model
 * profile, saves an all-black BMP in a temporary directory, answers the file dialog with it and
 * presses the page's buttons. It then compares the recorded driver calls, error boxes and emulated
 * tape. TImagePage does this setup in its constructor, and Sent shortens the record so that the
 * loaders can be compared by row sizes rather than raw data. GraphicsModel builds profiles whose
 * graphics parameters decide how many rows a command carries and where line numbering starts.
 */
#include "CodePage.h"
#include "Emulator.h"
#include "EmulatorScript.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <list>

namespace {

// The file dialogs answer with this file.
void AnswerFileDialogs(const QString &fileName)
{
    // Each dialog the page runs modally is handed to this lambda; a dialog that is not a
    // QFileDialog is rejected instead of being given the file.
    SetModalRunner([fileName](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->selectFile(fileName);
        return int(QDialog::Accepted);
    });
}

// The default model with other graphics parameters: blocks or not, its longest command, its first line.
// Kept for the run: the emulated register refers to its profile.
const TModelProfile &GraphicsModel(bool blocks, int maxCmdLength, int firstDrawLine)
{
    // A std::list never moves its elements on emplace_back, so references handed out earlier stay
    // valid as later tests add profiles, and the static keeps them alive after the call.
    static std::list<TModelProfile> models;
    TModelProfile &profile = models.emplace_back(DefaultModelProfile());
    profile.Key = QStringLiteral("graphics");
    // Insert replaces any value the default profile already holds for the same parameter number.
    profile.Params.insert(51, OleVariant(blocks));
    profile.Params.insert(53, OleVariant(maxCmdLength));
    profile.Params.insert(27, OleVariant(firstDrawLine));
    return profile;
}

// The page "Изображение" with a picture of that size opened, every pixel black, on a register of that model.
struct TImagePage : TPageHarness
{
    explicit TImagePage(QSize size, const TModelProfile &model = DefaultModelProfile())
        : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Изображение"))
    {
        // The reset comes before Open, so the model parameters read while the file opens come from
        // this profile.
        Emulator().Reset(model);
        QImage picture(size, QImage::Format_RGB32);
        // Every pixel is black, so the rows the page sends depend only on the picture's size.
        picture.fill(Qt::black);
        Open(picture);
    }
    void Open(const QImage &picture)
    {
        // The name is always the same, so opening a second picture in one test overwrites the
        // first file.
        const QString fileName = FDir.filePath(QStringLiteral("picture.bmp"));
        // On failure QVERIFY returns from this function, so a picture that could not be saved is
        // never offered to the dialog.
        QVERIFY(picture.save(fileName, "BMP"));
        Open(fileName);
    }
    void Open(const QString &fileName)
    {
        AnswerFileDialogs(fileName);
        QVERIFY(Press(QStringLiteral("Открыть файл")));
    }
    // The record without the model parameters read, each LineData as its length in bytes.
    QStringList Sent() const
    {
        QStringList sent;
        // Any line mentioning ModelParam is dropped, which leaves only what the loaders set and
        // call.
        for (const QString &line : Record()) {
            // mid(17) skips the 16-character prefix plus the opening quote, and chopped(1) drops
            // the closing quote, so the count is the bytes of the value after ANSI conversion.
            if (line.startsWith(QLatin1String("set LineData := ")))
                sent << QStringLiteral("LineData %1").arg(StringToAnsi(line.mid(17).chopped(1)).size());  // quoted
            else if (!line.contains(QLatin1String("ModelParam")))
                sent << line;
        }
        return sent;
    }
    // QTemporaryDir removes the directory when the harness is destroyed, so each test's picture
    // files go with it.
    QTemporaryDir FDir;
};

} // namespace

// The page "Изображение": a picture opened, converted, loaded by the five loaders and printed.
class TestPrintImagePage : public QObject
{
    Q_OBJECT

private slots:
    void openShowsTheSizeAndTheLinesFromTheFirstGraphicsLine();
    void badFileKeepsThePicture();
    void lineByLineLoadsAtMost200RowsAndAsksAfterAFailure_data();
    void lineByLineLoadsAtMost200RowsAndAsksAfterAFailure();
    void blockLoadSendsWhatACommandHolds_data();
    void blockLoadSendsWhatACommandHolds();
    void load512SendsRowsFittedToTheWidth();
    void printsWriteTheirProperties();
    void nothingIsSentWithoutAPicture();
};

void TestPrintImagePage::openShowsTheSizeAndTheLinesFromTheFirstGraphicsLine()
{
    TImagePage h({10, 3}, GraphicsModel(true, 255, 5));
    h.Open(h.FDir.filePath(QStringLiteral("picture.bmp")));
    QCOMPARE(h.Record(), QStringList({"set ModelParamNumber := 27", "call ReadModelParamValue = 0"}));
    QCOMPARE(h.Page()->findChild<QLabel *>(QStringLiteral("lblImageSize"))->text(), QStringLiteral("10x3"));
    QCOMPARE(h.Text(QStringLiteral("seFirstLineNumber")), QStringLiteral("5"));
    QCOMPARE(h.Text(QStringLiteral("seLastLineNumber")), QStringLiteral("7"));
}

void TestPrintImagePage::badFileKeepsThePicture()
{
    TImagePage h({10, 3});
    const QString text = h.FDir.filePath(QStringLiteral("note.bmp"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    h.Open(text);
    // The error names the file, nothing reaches the driver, and the label still shows the earlier
    // 10x3 picture.
    QCOMPARE(h.Boxes().Errors, QStringList{"Ошибка чтения файла \"" + text + "\": это не изображение"});
    QCOMPARE(h.Record(), QStringList());
    QCOMPARE(h.Page()->findChild<QLabel *>(QStringLiteral("lblImageSize"))->text(), QStringLiteral("10x3"));
    QVERIFY(h.Press(QStringLiteral("Загрузка одной командой")));
    // 120 bytes are the kept picture's three rows at 40 bytes each, the same 40 bytes a row that
    // the 8-dot line-by-line load sends.
    QCOMPARE(h.Sent(), QStringList({"set LineNumber := 1", "LineData 120", "call WideLoadLineData = 0"}));
}

void TestPrintImagePage::lineByLineLoadsAtMost200RowsAndAsksAfterAFailure_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("lineNumbers");
    QStringList all;
    for (int line = 1; line <= 200; ++line)
        all << QStringLiteral("set LineNumber := %1").arg(line);
    QTest::newRow("250 rows: lines 1 to 200") << QList<int>{} << QList<bool>{} << all;
    QTest::newRow("Yes sends the row again, No ends")
        << QList<int>{0, 51, 51} << QList<bool>{true, false}
        << QStringList{"set LineNumber := 1", "set LineNumber := 2", "set LineNumber := 2"};
}

void TestPrintImagePage::lineByLineLoadsAtMost200RowsAndAsksAfterAFailure()
{
    QFETCH(QList<int>, codes);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, lineNumbers);
    TImagePage h({8, 250});
    h.Script().QueueCodes(TTarvinMethod::LoadLineData, codes);
    h.Boxes().YesNoAnswers = answers;
    QVERIFY(h.Press(QStringLiteral("Загрузка изображения")));
    QCOMPARE(h.Record().filter(QStringLiteral("set LineNumber")), lineNumbers);
    // Each LineNumber, the resent one included, is paired with one 40-byte LineData.
    QCOMPARE(h.Sent().count(QStringLiteral("LineData 40")), lineNumbers.size());
    QCOMPARE(h.Boxes().Questions.size(), answers.size());
    if (!answers.isEmpty())
        QCOMPARE(h.Boxes().Questions.constFirst(), QStringLiteral("Error 51: Некорректные параметры в команде\n\rContinue?"));
    // After a full load and after an abandoned one, the progress bar is hidden and the buttons are
    // enabled again.
    QVERIFY(h.Page()->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->isHidden());
    QVERIFY(h.ButtonsEnabled());
}

void TestPrintImagePage::blockLoadSendsWhatACommandHolds_data()
{
    QTest::addColumn<int>("maxCmdLength");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("errors");
    const QStringList three{"set LineNumber := 5", "LineData 120", "call LoadLineDataEx = 0",
                            "set LineNumber := 8", "LineData 120", "call LoadLineDataEx = 0",
                            "set LineNumber := 11", "LineData 40", "call LoadLineDataEx = 0"};
    QTest::newRow("130 bytes: 3 rows a command") << 130 << QList<int>{} << three << QStringList{};
    QStringList failed = three;
    failed[5] = "call LoadLineDataEx = 51";
    QTest::newRow("a failed block answered Yes is not sent again") << 130 << QList<int>{0, 51} << failed << QStringList{};
    // With a 40-byte command the page refuses with this error before any driver call.
    QTest::newRow("40 bytes: refused before sending")
        << 40 << QList<int>{} << QStringList{}
        << QStringList{"Длина команды модели (40 байт) не вмещает ни одной строки графики"};
}

void TestPrintImagePage::blockLoadSendsWhatACommandHolds()
{
    QFETCH(int, maxCmdLength);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, errors);
    TImagePage h({8, 7}, GraphicsModel(true, maxCmdLength, 5));
    h.Script().QueueCodes(TTarvinMethod::LoadLineDataEx, codes);
    // Every question is answered Yes, so a failed block never stops the load.
    h.Boxes().YesNoAnswer = true;
    QVERIFY(h.Press(QStringLiteral("Расширенная загрузка")));
    QCOMPARE(h.Sent(), sent);
    QCOMPARE(h.Boxes().Errors, errors);
}

void TestPrintImagePage::load512SendsRowsFittedToTheWidth()
{
    TImagePage h({100, 10}, GraphicsModel(true, 64, 1));
    // This choice appears in the record as GraphBufferType 1.
    h.SetText(QStringLiteral("cbGraphBufferType"), QStringLiteral("Буфер графики 512"));
    QVERIFY(h.Press(QStringLiteral("Загрузка графики 512")));
    QStringList sent;
    for (const auto &[first, rows] : {std::pair{1, 4}, std::pair{5, 4}, std::pair{9, 2}})
        sent << QStringLiteral("set FirstLineNumber := %1").arg(first) << "set LineLength := 13"
             << QStringLiteral("LineData %1").arg(13 * rows) << QStringLiteral("set LineNumber := %1").arg(rows)
             << "set GraphBufferType := 1" << "call LoadGraphics512 = 0";
    QCOMPARE(h.Sent(), sent);
    QVERIFY(h.Press(QStringLiteral("Печать графики 512")));
    QCOMPARE(Emulator().DefaultRegister()->Tape().Lines().constLast().Text, QStringLiteral("графика, линии 1-10"));
}

void TestPrintImagePage::printsWriteTheirProperties()
{
    TImagePage h({10, 3});
    QVERIFY(h.Press(QStringLiteral("Расширенная загрузка")));
    h.Verify({"Печать изображения", {"set FirstLineNumber := 1", "set LastLineNumber := 3", "call Draw = 0"}, ""});
    // The extended and the scaled prints both write these five targets and the line range before
    // their own properties and call.
    const QStringList targets{"set UseReceiptRibbon := True", "set UseJournalRibbon := True", "set UseSlipDocument := True",
                              "set DelayedPrint := False", "set UseSlipCheck := False",
                              "set FirstLineNumber := 1", "set LastLineNumber := 3"};
    h.Verify({"Расширенная печать", targets + QStringList{"call DrawEx = 0"}, ""});
    h.Verify({"Печать с масштабир.", targets + QStringList{"set VertScale := 2", "set HorizScale := 3", "call DrawScale = 0"}, "",
              {{"edtVertScale", "2"}, {"edtHorizScale", "3"}}});
    // The scaled print comes last: 3 rows times vertical scale 2 give 6, and the 576-dot width
    // times horizontal scale 3 gives 1728.
    QCOMPARE(Emulator().DefaultRegister()->Tape().LastPicture().size(), QSize(576 * 3, 6));
}

void TestPrintImagePage::nothingIsSentWithoutAPicture()
{
    TPageHarness h(ReceiptsPrintingPageGroups(), QStringLiteral("Изображение"));
    // No picture was opened, so none of the four loaders or the two monochrome buttons records
    // anything.
    for (const char *caption : {"Загрузка изображения", "Расширенная загрузка", "Загрузка одной командой",
                                "Загрузка графики 512", "Монохромизировать1", "Монохромизировать2"}) {
        QVERIFY(h.Press(QString::fromUtf8(caption)));
        QCOMPARE(h.Record(), QStringList());
    }
}

REGISTER_TEST(TestPrintImagePage)
#include "tst_fmuPrintImage.moc"
