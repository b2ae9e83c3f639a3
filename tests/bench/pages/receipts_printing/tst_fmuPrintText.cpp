/*
 * Tests the pages "Текст" and "Кодировки" through TPageHarness, which runs them against the
 * emulator and records each property write and driver call as a line. Single buttons are checked
 * by their exact record. Memo printing sends one PrintStringWithFont call per line and stops on a
 * nonzero result or on "Прервать". Memo files go through file dialogs that a modal runner answers,
 * and the code-page generators are checked by their shape. The modal runner and the bench settings
 * file are global; tests set them and must clear them, which cleanup and the last test do.
 */
#include "CodePage.h"
#include "Emulator.h"
#include "EmulatorScript.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "PrintMemo.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "bench/core/fmuMain.h"
#include "fmuPrintText.h"
#include "fmuTestEncoding.h"
#include "untUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Opens the page with the given caption from the receipts-printing groups; "Кодировки" is passed
// for the second page. The accessors look widgets up by object name on every call, and LineCount
// dereferences its lookup unchecked, so the page must hold a QLabel "lblLineCount".
struct TTextPage : TPageHarness
{
    explicit TTextPage(const char *caption = "Текст") : TPageHarness(ReceiptsPrintingPageGroups(), QString::fromUtf8(caption)) {}
    TPrintMemo *PrintMemo() const { return Page()->findChild<TPrintMemo *>(QStringLiteral("Memo")); }
    QString LineCount() const { return Page()->findChild<QLabel *>(QStringLiteral("lblLineCount"))->text(); }
};

// The file dialogs answer with this file; an empty name cancels them.
void AnswerFileDialogs(const QString &fileName)
{
    // The runner stays installed until it is replaced or cleanup clears it, so every dialog opened
    // later in the same test gets the same answer, open and save alike. Any dialog that is not a
    // QFileDialog is rejected.
    SetModalRunner([fileName](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files || fileName.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(fileName);
        return int(QDialog::Accepted);
    });
}

// On failure QVERIFY records it and returns from this helper only; the calling test then goes on
// without the file.
void WriteFile(const QString &fileName, const QByteArray &data)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Gives an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each flag here is the opposite of the page's default state: singleCallButtons toggles journal
// and carry, so journal reads False and carry True. memoPrintsItsLinesUntilOneFails shows the
// untoggled values, journal True and carry False.
const QStringList FiveTargets{"set UseReceiptRibbon := True", "set UseJournalRibbon := False",
                              "set UseSlipDocument := True", "set CarryStrings := True", "set DelayedPrint := False"};

} // namespace

// The pages "Текст" and "Кодировки": strings and memo lines printed, memo files, code-page texts.
class TestPrintTextPages : public QObject
{
    Q_OBJECT

private slots:
    // Clears the runner after each test so no test's answer reaches another test's dialogs.
    void cleanup();

    void singleCallButtons_data();
    void singleCallButtons();
    void memoPrintsItsLinesUntilOneFails();
    void memoPrintStopsAfterTheLineInCall();
    void emptyMemoCallsNothing();
    void lineCountCountsPrintedLines_data();
    void lineCountCountsPrintedLines();
    void memoHoldsAtMostItsLimit();
    void memoFiles_data();
    void memoFiles();
    void savingIsWholeOrNothing();
    void encodingTexts();
    void armenianTextSavedAndLoadedUnchanged();
    void encodingPrintWritesItsTargets();
    void closingTheBenchDuringAMemoPrint();
};

void TestPrintTextPages::cleanup()
{
    SetModalRunner({});
}

void TestPrintTextPages::singleCallButtons_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("record");
    const QString string = QStringLiteral("set StringForPrinting := \"Проба\"");
    // Only the string and wrapped prints write UseSlipCheck. The bold print omits it even though
    // its box is toggled, and the font print adds FontType after the string.
    QTest::newRow("string") << "Печать строки" << FiveTargets + QStringList{"set UseSlipCheck := True", string, "call PrintString"};
    QTest::newRow("bold: no slip check") << "Жирная строка" << FiveTargets + QStringList{string, "call PrintWideString"};
    QTest::newRow("font") << "Строка шрифтом" << FiveTargets + QStringList{string, "set FontType := 3", "call PrintStringWithFont"};
    QTest::newRow("wrapped") << "Печать строки c переносом"
                             << FiveTargets + QStringList{"set UseSlipCheck := True", string, "call PrintStringWithWrap"};
    // The document buttons write no properties: the record holds only the call.
    QTest::newRow("open document") << "Открыть нефискальный документ" << QStringList{"call OpenNonfiscalDocument"};
    QTest::newRow("close document") << "Закрыть нефискальный документ" << QStringList{"call CloseNonFiscalDocument"};
}

void TestPrintTextPages::singleCallButtons()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, record);
    TTextPage h;
    // The field values and the three toggles are set for every row. Each row's record shows which
    // of them that button reads.
    h.SetText(QStringLiteral("edtStringForPrinting"), QStringLiteral("Проба"));
    h.SetText(QStringLiteral("seFontType"), QStringLiteral("3"));
    for (const char *name : {"chbUseJournalRibbon", "chbCarryStrings", "chbUseSlipCheck"})
        h.Page()->findChild<QCheckBox *>(QLatin1String(name))->toggle();
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(TPageHarness::TResults::Without), record);
    QVERIFY(h.ButtonsEnabled());
}

// The second of three lines fails: the print ends there, the buttons back and "Прервать" off again.
void TestPrintTextPages::memoPrintsItsLinesUntilOneFails()
{
    TTextPage h;
    h.SetMemo({"первая", "вторая", "третья"});
    h.SetText(QStringLiteral("seFontType"), QStringLiteral("2"));
    // Results are queued per call in order. The first line gets 0 and the second 88, and the
    // nonzero result ends the loop before the third line is written.
    h.Script().QueueResults(TTarvinMethod::PrintStringWithFont, {{0, {}}, {88, {}}});
    QVERIFY(h.Press(QStringLiteral("Печать")));
    QCOMPARE(h.Calls(), QStringList({"PrintStringWithFont = 0", "PrintStringWithFont = 88"}));
    const QStringList record = h.Record(TPageHarness::TResults::Without);
    // FontType is written once, after the five target flags and before any line, not once per
    // line.
    QCOMPARE(record.mid(0, 6), QStringList({"set UseReceiptRibbon := True", "set UseJournalRibbon := True",
                                            "set UseSlipDocument := True", "set CarryStrings := False",
                                            "set DelayedPrint := False", "set FontType := 2"}));
    QVERIFY(record.contains(QStringLiteral("set StringForPrinting := \"вторая\"")));
    QVERIFY(!record.contains(QStringLiteral("set StringForPrinting := \"третья\"")));
    QVERIFY(!h.Button(QStringLiteral("Прервать"))->isEnabled());
    QVERIFY(h.Button(QStringLiteral("Печать"))->isEnabled());
    // A failed line ends the print without raising an error box.
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// "Прервать" pressed while a line prints: that line is the last.
void TestPrintTextPages::memoPrintStopsAfterTheLineInCall()
{
    TTextPage h;
    h.SetMemo({"первая", "вторая", "третья"});
    // The zero-delay timer fires only when the event loop turns. The page processes events during
    // the first line's call, so the click lands while that line is in print.
    QTimer::singleShot(0, h.Button(QStringLiteral("Прервать")), &QPushButton::click);
    QVERIFY(h.Press(QStringLiteral("Печать")));
    QCOMPARE(h.Calls(), QStringList({"PrintStringWithFont = 0"}));
    QVERIFY(!h.Button(QStringLiteral("Прервать"))->isEnabled());
}

void TestPrintTextPages::emptyMemoCallsNothing()
{
    // Both pages are checked: an empty memo makes no call and leaves "Печать" enabled.
    for (const char *caption : {"Текст", "Кодировки"}) {
        TTextPage h(caption);
        h.SetMemo({});
        QVERIFY(h.Press(QStringLiteral("Печать")));
        QCOMPARE(h.Calls(), QStringList());
        QVERIFY(h.Button(QStringLiteral("Печать"))->isEnabled());
    }
}

void TestPrintTextPages::lineCountCountsPrintedLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one") << "a" << 1;
    // "a\nb\n" splits into "a", "b" and an empty tail; the tail is dropped, giving 2. "\n" in the
    // last row leaves one empty line, giving 1.
    QTest::newRow("a final break adds none") << "a\nb\n" << 2;
    QTest::newRow("an empty line between") << "a\n\nb" << 3;
    QTest::newRow("a break alone") << "\n" << 1;
}

// The counter and the print agree on what a line is.
void TestPrintTextPages::lineCountCountsPrintedLines()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    TTextPage h;
    // A fresh page already holds text whose counter reads 14, before the row's text replaces it.
    QCOMPARE(h.LineCount(), QStringLiteral("14"));
    h.PrintMemo()->setPlainText(text);
    QCOMPARE(h.LineCount(), QString::number(lines));
    QVERIFY(h.Press(QStringLiteral("Печать")));
    // Each counted line gives exactly one driver call, so the label and the print use the same
    // split.
    QCOMPARE(h.Calls().size(), lines);
}

// Typed or pasted, the memo takes no more than 4096 characters.
void TestPrintTextPages::memoHoldsAtMostItsLimit()
{
    TTextPage h;
    TPrintMemo *memo = h.PrintMemo();
    // 4090 characters plus a 10-character paste would make 4100. Only 6 fit, so "012345" is kept
    // and the rest of the paste is dropped.
    memo->setPlainText(QString(4090, QLatin1Char('a')));
    memo->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    memo->paste();
    QCOMPARE(memo->toPlainText().size(), 4096);
    QVERIFY(memo->toPlainText().endsWith(QLatin1String("a012345")));
    // At the limit, typed characters and a line break are refused alike.
    QTest::keyClicks(memo, QStringLiteral("xy"));
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(memo->toPlainText().size(), 4096);
    // A selection makes room for what replaces it.
    memo->selectAll();
    QTest::keyClicks(memo, QStringLiteral("xy"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("xy"));
}

void TestPrintTextPages::memoFiles_data()
{
    QTest::addColumn<QByteArray>("data");  // "<folder>": a folder; "<none>": no file
    QTest::addColumn<QString>("memo");     // empty with an error: the memo as it was
    QTest::addColumn<QString>("error");
    const QString armenian = QStringLiteral("Բարեւ");
    QTest::newRow("empty") << QByteArray() << "" << "";
    QTest::newRow("UTF-8") << (armenian + QStringLiteral("\r\nстрока\r\n")).toUtf8() << armenian + "\nстрока" << "";
    // The byte order mark is stripped and does not reach the memo.
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + QStringLiteral("строка").toUtf8() << "строка" << "";
    // StringToAnsi produces the non-UTF-8 bytes that the loader must still read back as the same
    // Cyrillic text.
    QTest::newRow("Windows-1251") << StringToAnsi(QStringLiteral("строка\nещё")) << "строка\nещё" << "";
    // A lone CR counts as a line end, like LF and CRLF.
    QTest::newRow("CR line ends") << QByteArray("a\rb\r") << "a\nb" << "";
    // As many lines as the file has, as saving the memo writes them.
    QTest::newRow("an empty last line") << QByteArray("a\r\n\r\n") << "a\n\n" << "";
    QTest::newRow("an empty line alone") << QByteArray("\n") << "\n" << "";
    // Control bytes, NUL included, reach the memo unchanged; the row checks that loading does not
    // cut at the zero byte.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\x80", 4) << QString::fromUtf8("\0\x01", 2) + "яЂ" << "";
    QTest::newRow("4096 characters") << QByteArray(4096, 'a') << QString(4096, QLatin1Char('a')) << "";
    // One character over the limit is refused whole, with nothing loaded.
    QTest::newRow("4097 characters") << QByteArray(4097, 'a') << ""
                                     << "\": текст длиннее 4096 символов";
    QTest::newRow("a folder") << QByteArray("<folder>") << "" << "\": это папка";
    // This suffix is the operating system's error text for an absent path.
    QTest::newRow("missing") << QByteArray("<none>") << "" << "\": No such file or directory";
}

// A file loads, or an error names it and the memo stays as it was.
void TestPrintTextPages::memoFiles()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, memo);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("text.txt"));
    // The sentinel values choose a folder or no file at all, instead of file contents.
    if (data == "<folder>")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("text.txt")));
    else if (data != "<none>")
        WriteFile(fileName, data);
    TTextPage h;
    // Kept so that the error rows can check the memo is untouched.
    const QString before = h.PrintMemo()->toPlainText();
    AnswerFileDialogs(fileName);
    QVERIFY(h.Press(QStringLiteral("Открыть файл")));
    if (error.isEmpty()) {
        QCOMPARE(h.Boxes().Errors, QStringList());
        QCOMPARE(h.PrintMemo()->toPlainText(), memo);
    } else {
        QCOMPARE(h.Boxes().Errors, QStringList({"Ошибка чтения файла \"" + fileName + error}));
        QCOMPARE(h.PrintMemo()->toPlainText(), before);
    }
}

// A save replaces the file whole; one that cannot be written leaves the old file and says why. A file
// far too long is refused before it is read.
void TestPrintTextPages::savingIsWholeOrNothing()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("text.txt"));
    TTextPage h;
    // Saving writes UTF-8 with CRLF line ends, and the trailing break becomes a final CRLF.
    h.PrintMemo()->setPlainText(QStringLiteral("один\nдва\n"));
    AnswerFileDialogs(fileName);
    QVERIFY(h.Press(QStringLiteral("Сохранить в файл")));
    QCOMPARE(ReadFile(fileName), QStringLiteral("один\r\nдва\r\n").toUtf8());

    // The folder "missing" does not exist, so the write fails and no file is created.
    const QString missing = dir.filePath(QStringLiteral("missing/text.txt"));
    AnswerFileDialogs(missing);
    QVERIFY(h.Press(QStringLiteral("Сохранить в файл")));
    QCOMPARE(h.Boxes().Errors, QStringList({"Ошибка записи файла: " + missing}));
    QVERIFY(!QFile::exists(missing));

    // 100 MB, sparse: read whole, it would take its time.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing alone makes a file of 104857600 bytes without writing them.
        QVERIFY(file.resize(100 * 1024 * 1024));
    }
    // The earlier failed save left its error in the list; clearing it lets the next comparison see
    // only the open's error.
    h.Boxes().Errors.clear();
    AnswerFileDialogs(huge);
    QVERIFY(h.Press(QStringLiteral("Открыть файл")));
    QCOMPARE(h.Boxes().Errors, QStringList({"Ошибка чтения файла \"" + huge + "\": текст длиннее 4096 символов"}));
    QCOMPARE(h.PrintMemo()->toPlainText(), QStringLiteral("один\nдва\n"));

    // Cancelled dialogs change nothing.
    AnswerFileDialogs(QString());
    QVERIFY(h.Press(QStringLiteral("Открыть файл")));
    QVERIFY(h.Press(QStringLiteral("Сохранить в файл")));
    // The file still holds the bytes of the first save.
    QCOMPARE(ReadFile(fileName), QStringLiteral("один\r\nдва\r\n").toUtf8());
}

void TestPrintTextPages::encodingTexts()
{
    // There are 32 lines of 8 numeric references each, covering codes 0 to 255, with each line
    // prefixed by its first code in hex.
    const QStringList fr = RegisterCodePageLines();
    QCOMPARE(fr.size(), 32);
    QCOMPARE(fr.first(), QStringLiteral("0x00 &#0;&#1;&#2;&#3;&#4;&#5;&#6;&#7;"));
    QCOMPARE(fr.last(), QStringLiteral("0xf8 &#248;&#249;&#250;&#251;&#252;&#253;&#254;&#255;"));
    // There are 12 lines of 8 code points, from U+0530 up to U+058F, which is 96 characters in
    // all.
    const QStringList armenian = ArmenianLines();
    QCOMPARE(armenian.size(), 12);
    QCOMPARE(armenian.first(), QStringLiteral("0x0530: ") + QStringLiteral("\u0530\u0531\u0532\u0533\u0534\u0535\u0536\u0537"));
    QCOMPARE(armenian.last(), QStringLiteral("0x0588: ") + QStringLiteral("\u0588\u0589\u058A\u058B\u058C\u058D\u058E\u058F"));
    // Each of the 16 lines is a 5-character prefix plus 16 raw characters, 21 in all. Index 18 is
    // code 0x0D of the first line, kept as a real carriage return.
    const QStringList page = CodePageLines();
    QCOMPARE(page.size(), 16);
    QCOMPARE(page.at(4), QStringLiteral("0x40 @ABCDEFGHIJKLMNO"));
    QCOMPARE(page.at(0).size(), 21);
    QCOMPARE(page.at(0).at(5 + 13), QLatin1Char('\r'));

    // The buttons put the text in the memo as it is, control codes included.
    TTextPage h("Кодировки");
    QVERIFY(h.Press(QStringLiteral("Кодовая страница")));
    // 16 lines of 21 characters plus 15 line breaks between them gives 351.
    QCOMPARE(h.PrintMemo()->toPlainText().size(), 16 * 21 + 15);
    QVERIFY(h.Press(QStringLiteral("Кодовая страница ФР")));
    QCOMPARE(h.PrintMemo()->Lines(), fr);
    QCOMPARE(h.LineCount(), QStringLiteral("32"));
    // Filling the memo makes no driver call and no property write.
    QCOMPARE(h.Record(), QStringList());
}

void TestPrintTextPages::armenianTextSavedAndLoadedUnchanged()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("armenian.txt"));
    TTextPage h("Кодировки");
    QVERIFY(h.Press(QStringLiteral("Армянский текст")));
    AnswerFileDialogs(fileName);
    // One runner answers both the save and the load dialog with the same path.
    QVERIFY(h.Press(QStringLiteral("Сохранить")));
    h.PrintMemo()->clear();
    QVERIFY(h.Press(QStringLiteral("Загрузить")));
    QCOMPARE(h.PrintMemo()->Lines(), ArmenianLines());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestPrintTextPages::encodingPrintWritesItsTargets()
{
    TTextPage h("Кодировки");
    h.SetMemo({"0x0530: Աբ"});
    h.SetText(QStringLiteral("seFontType"), QStringLiteral("10"));
    QVERIFY(h.Press(QStringLiteral("Печать")));
    // This page writes FontType first and UseSlipCheck False. Unlike "Текст", it writes neither
    // CarryStrings nor DelayedPrint.
    QCOMPARE(h.Record(TPageHarness::TResults::Without),
             QStringList({"set FontType := 10", "set UseReceiptRibbon := True", "set UseJournalRibbon := True",
                          "set UseSlipDocument := True", "set UseSlipCheck := False",
                          "set StringForPrinting := \"0x0530: Աբ\"", "call PrintStringWithFont"}));
}

// Closing the bench during a memo print stops it after the line in print; the page is freed once,
// with the window, not under its loop.
void TestPrintTextPages::closingTheBenchDuringAMemoPrint()
{
    TTextPage h;  // the emulator, the dialogs and the boxes of a page test
    QTemporaryDir dir;
    // The main window is given a settings file inside the temporary folder; the path is cleared
    // again at the end.
    SetBenchSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    int freed = 0;
    {
        TfmMain window(ReceiptsPrintingPageGroups());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QPointer becomes null if the page is deleted, which lets the test check the page is
        // still alive right after the click.
        QPointer<TfmPrintText> page = window.Pages().PageByClass<TfmPrintText>();
        QObject::connect(page, &QObject::destroyed, [&] { ++freed; });
        // The user closes the window as the first line prints.
        QObject::connect(&Emulator().DefaultRegister()->Tape(), &TPaperTape::Changed, &window,
                         [&] { window.close(); }, Qt::DirectConnection);
        Emulator().Recorder().Clear();
        page->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
        // The click has returned with the page alive and exactly one call made.
        QVERIFY(page);
        QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).size(), 1);
        QTRY_VERIFY(!window.isVisible());
        // The hidden window has not yet freed the page; it is freed only when the window object is
        // destroyed at the end of the scope.
        QCOMPARE(freed, 0);
    }
    QCOMPARE(freed, 1);
    SetBenchSettingsFile({});
}

REGISTER_TEST(TestPrintTextPages)
#include "tst_fmuPrintText.moc"
