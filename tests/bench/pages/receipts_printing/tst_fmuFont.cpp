/*
 * Drives the fonts page through the page harness. It covers metrics for one font or for all fonts,
 * the printed character table, loading a user font from a file or the small font, and reading the
 * font hash. Modal dialogs are answered by a runner installed with SetModalRunner, so a file load
 * passes through the open dialog without user input. Tests compare the call record, the memo and
 * the error boxes, and AddFontMetrics and CharacterTableRows are also called directly.
 */
#include "EmulatorScript.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "fmuFont.h"

#include <QCryptographicHash>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Harness opened on the page titled "Шрифты".
struct TFontPage : TPageHarness
{
    TFontPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Шрифты")) {}
};

// The open dialog answered with `fileName`; any other dialog cancelled.
void ChooseFontFile(const QString &fileName)
{
    // Installs a runner for modal dialogs shown afterwards. Only a QFileDialog named dlgOpen is
    // accepted, with the given file selected; any other dialog is rejected, so the page sees a
    // cancel.
    SetModalRunner([fileName](QDialog *dialog) {
        auto *dlgOpen = qobject_cast<QFileDialog *>(dialog);
        if (!dlgOpen || dlgOpen->objectName() != QLatin1String("dlgOpen"))
            return int(QDialog::Rejected);
        dlgOpen->selectFile(fileName);
        return int(QDialog::Accepted);
    });
}

// Ruler expected after the font-count line in the all-fonts listing.
const QString FontRule = QStringLiteral(" ---------------------------------");

} // namespace

// The page "Шрифты": font metrics, the character table, and the user font.
class TestFontPage : public QObject
{
    Q_OBJECT

private slots:
    void metricsOfOneFont_data();
    void metricsOfOneFont();
    void aFontOfNoWidthListsNoCharactersPerLine();
    void aFontRefusedInTheListKeepsTheBlocksBeforeIt();
    void characterTableIsPrintedInTheChosenFont();
    void loadedFontIsHashedUntilReset_data();
    void loadedFontIsHashedUntilReset();
    void missingSmallFontEndsInTheFailureText();
    void cancelledDialogLoadsNothing();
};

void TestFontPage::metricsOfOneFont_data()
{
    // Each row gives the button caption, the expected call record, the expected memo text and the
    // field values. The first row reads font 2 and lists five lines, where 24 characters per line
    // matches 576 / 24.
    AddPressRows({
        {"Параметры шрифта",
         {"set FontType := 2", "call GetFontMetrics = 0"},
         "\n"
         " Ширина печати в точках  : 576\n"
         " Ширина символа в точках : 24\n"
         " Высота символа в точках : 45\n"
         " Количество шрифтов      : 5\n"
         " Символов в строке       : 24",
         {{"seFontType", "2"}}},
        // The code is the info panel's; the memo stays empty.
        {"Параметры шрифта", {"set FontType := 9", "call GetFontMetrics = 51"}, "", {{"seFontType", "9"}}},
    });
}

void TestFontPage::metricsOfOneFont()
{
    QFETCH(TPress, press);
    TFontPage h;
    h.Verify(press);
}

void TestFontPage::aFontOfNoWidthListsNoCharactersPerLine()
{
    TFontPage russian;
    // The char width is left unset and prints as 0; the expected lines then have no
    // characters-per-line entry.
    TFontMetricsRecord font;
    font.PrintWidth = 576;
    font.CharHeight = 24;
    font.FontCount = 1;
    TMemoLines lines(24, 24);
    AddFontMetrics(lines, font, true);
    QCOMPARE(lines.Lines(), QStringList({" Ширина печати в точках  : 576", " Ширина символа в точках : 0",
                                         " Высота символа в точках : 24", " Количество шрифтов      : 1"}));
}

void TestFontPage::aFontRefusedInTheListKeepsTheBlocksBeforeIt()
{
    TFontPage h;
    // The first two metric calls succeed and the third returns 51.
    h.Script().QueueCodes(TTarvinMethod::GetFontMetrics, {0, 0, 51});
    QVERIFY(h.Press(QStringLiteral("Параметры шрифтов")));
    QCOMPARE(h.Calls(), QStringList({"GetFontMetrics = 0", "GetFontMetrics = 0", "GetFontMetrics = 51"}));
    // The memo keeps the count line and ruler from the first call and font 1's block from the
    // second, then ends with no text for the refused font.
    QCOMPARE(h.Memo(), QStringList({"", " Количество шрифтов      : 5", FontRule, " Номер шрифта            : 1",
                                    " Ширина печати в точках  : 576", " Ширина символа в точках : 12",
                                    " Высота символа в точках : 24", " Символов в строке       : 48"}));
}

void TestFontPage::characterTableIsPrintedInTheChosenFont()
{
    TFontPage h;
    // Chooses font 3 through the seFontType field before printing.
    h.SetText(QStringLiteral("seFontType"), QStringLiteral("3"));
    QVERIFY(h.Press(QStringLiteral("Пробная печать")));
    const QStringList record = h.Record();
    // A title "Шрифт 3" is printed first, in the chosen font.
    QCOMPARE(record.mid(0, 3), QStringList({"set FontType := 3", "set StringForPrinting := \"Шрифт 3\"",
                                            "call PrintStringWithFont = 0"}));
    // 17 prints in all: the title plus sixteen table rows of sixteen characters each, covering
    // 0x00 to 0xff.
    QCOMPARE(record.count(QStringLiteral("call PrintStringWithFont = 0")), 17);
    // The run ends by feeding 15 lines.
    QCOMPARE(record.mid(record.size() - 2), QStringList({"set StringQuantity := 15", "call FeedDocument = 0"}));
    // The table starts at the character U+0000 and ends at U+00FF.
    static const char16_t first[] = u"0x00 \x0000\x0001\x0002\x0003\x0004\x0005\x0006\x0007\x0008\x0009\x000A\x000B"
                                    u"\x000C\x000D\x000E\x000F";
    // std::size counts the terminating null, hence the - 1, so the expected row is "0x00 "
    // followed by exactly the sixteen characters 0x00 to 0x0F.
    QCOMPARE(CharacterTableRows().first(), QString::fromUtf16(first, std::size(first) - 1));
    // Each row is its first code in hex, a space, then sixteen characters; the last row starts at
    // 0xf0.
    QCOMPARE(CharacterTableRows().last(), QStringLiteral("0xf0 ðñòóôõö÷øùúûüýþÿ"));
}

void TestFontPage::loadedFontIsHashedUntilReset_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("font file") << "big.spf";
    // Loaded under its own name, not with the ".spf" of a file to save.
    QTest::newRow("file without an extension") << "big";
}

void TestFontPage::loadedFontIsHashedUntilReset()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(name);
    // 1000 bytes of one repeated value; after loading, the expected hash is the upper-case hex MD5
    // of these bytes.
    const QByteArray font(1000, '\x5A');
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(font) == font.size());
    file.close();
    TFontPage h;
    QVERIFY(h.Press(QStringLiteral("Прочитать хэш шрифта")));
    // The built-in font's hash is captured first so that the reset can be checked against it.
    const QString builtIn = h.MemoText();
    // The dialog runner must be armed before the press that opens the open dialog.
    ChooseFontFile(fileName);
    QVERIFY(h.Press(QStringLiteral("Загрузить шрифт...*")));
    // FileName carries the chosen path unchanged, also for the name without an extension.
    QCOMPARE(h.Record(), QStringList({"set FileName := \"" + fileName + "\"", "call LoadFont = 0"}));
    QCOMPARE(h.MemoText(), QStringLiteral("Шрифт загружен"));
    QVERIFY(h.Press(QStringLiteral("Прочитать хэш шрифта")));
    QCOMPARE(h.MemoText(), QString::fromLatin1(QCryptographicHash::hash(font, QCryptographicHash::Md5).toHex().toUpper()));
    QVERIFY(h.Press(QStringLiteral("Сбросить шрифт")));
    QVERIFY(h.Press(QStringLiteral("Прочитать хэш шрифта")));
    // After "Сбросить шрифт", the hash is back to the built-in one.
    QCOMPARE(h.MemoText(), builtIn);
}

// The register's result ends the load silently: the memo tells what happened, no box.
void TestFontPage::missingSmallFontEndsInTheFailureText()
{
    TFontPage h;
    QVERIFY(h.Press(QStringLiteral("Загрузить мелкий шрифт")));
    // The small font's path comes from SmallFontFileName; LoadFont answers -18, and the page
    // writes its own failure text rather than the code.
    QCOMPARE(h.Record(), QStringList({"set FileName := \"" + SmallFontFileName() + "\"", "call LoadFont = -18"}));
    QCOMPARE(h.MemoText(), QStringLiteral("Ошибка загрузки шрифта"));
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

void TestFontPage::cancelledDialogLoadsNothing()
{
    TFontPage h;
    // Text set in advance must survive the cancelled dialog.
    h.SetMemo({"прежний текст"});
    QVERIFY(h.Press(QStringLiteral("Загрузить шрифт...*")));
    // No LoadFont and no FileName are recorded, since the dialog returns without a file.
    QCOMPARE(h.Record(), QStringList());
    QCOMPARE(h.MemoText(), QStringLiteral("прежний текст"));
    QVERIFY(h.ButtonsEnabled());
}

REGISTER_TEST(TestFontPage)

#include "tst_fmuFont.moc"
