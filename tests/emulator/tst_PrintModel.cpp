/*
 * Tests the driver's text printing against the paper tape of the emulator's default register. init
 * installs a manual tick counter, resets the emulator, registers the emulated driver and makes the
 * register fiscal, in that order, so each test starts from an empty tape at time zero. The tests
 * set driver properties, call a method, and compare its code, the tape's text and its lines'
 * station and flag bits, or what the driver reads back. Some tests replace the register's model
 * through Reset(ModelProfile(...)), reload its saved state, or run two drivers on one register.
 * refusalsPrintNothing checks that a refused command leaves the paper and the open document as
 * they were.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestMetaTypes.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The time the installed tick function reports. Tests move it by adding milliseconds, which is how
// a test run's period runs out without waiting.
qint64 Tick = 0;
// The text the tape holds for a cut, as 32 tildes; closing a non-fiscal document and
// FinishDocument both end with it.
const QString CutLine(32, QLatin1Char('~'));

// Looked up on each call, so a test that resets the emulator reads the tape of the register it has
// now.
TPaperTape &Paper()
{
    return Emulator().DefaultRegister()->Tape();
}

// The station and flag properties of a string print, from the paper line's bits.
void SetTargets(TTarvin &driver, int stations, int flags)
{
    // Each property takes one bit. For example, stations ReceiptRibbon|JournalRibbon sets the
    // first two to true and UseSlipDocument to false.
    driver.UseReceiptRibbon = bool(stations & TPaperLine::ReceiptRibbon);
    driver.UseJournalRibbon = bool(stations & TPaperLine::JournalRibbon);
    driver.UseSlipDocument = bool(stations & TPaperLine::SlipDocument);
    driver.CarryStrings = bool(flags & TPaperLine::CarryStrings);
    driver.DelayedPrint = bool(flags & TPaperLine::DelayedPrint);
    driver.UseSlipCheck = bool(flags & TPaperLine::SlipCheck);
}

// Which document refusalsPrintNothing opens before its call; the data table stores it as an int.
enum TOpen { NothingOpen, Receipt, NonFiscalDocument };

} // namespace

// The text-printing members: where a string print goes, the register's own documents and their
// numbers, the text of table 4, attributes, the print buffer, the journal ribbon, the test run and
// the port lock.
class TestPrintModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stringPrintsGoWhereTheTargetsSay_data();
    void stringPrintsGoWhereTheTargetsSay();
    void nonFiscalDocumentIsNumberedAndClosedWithItsMark();
    void documentNumbersSurviveARestart();
    void clicheAndTrailerComeFromTable4_data();
    void clicheAndTrailerComeFromTable4();
    void attributesAreThoseTheModelKnows_data();
    void attributesAreThoseTheModelKnows();
    void printBufferShowsALineInThreeViews_data();
    void printBufferShowsALineInThreeViews();
    void printBufferKeepsTheLastLinesUntilCleared();
    void journalRibbonIsPrintedAndCleared();
    void testRunEndsByItsPeriodOrByInterrupt_data();
    void testRunEndsByItsPeriodOrByInterrupt();
    void testRunPrintsALinePerFont();
    void portHeldByAnotherControlIsBusy();
    void refusalsPrintNothing_data();
    void refusalsPrintNothing();
};

void TestPrintModel::init()
{
    // Set to zero before the function that reads it is installed, so a test run always starts at 0
    // ms.
    Tick = 0;
    SetTickFunction([] { return Tick; });
    Emulator().Reset();
    RegisterEmulatedTarvin();
    // Made fiscal so that rows which open a receipt or a shift can do so.
    MakeRegisterFiscal(*Emulator().DefaultRegister());
}

void TestPrintModel::cleanup()
{
    // Passes an empty tick function, so code run after this class does not read Tick.
    SetTickFunction({});
}

void TestPrintModel::stringPrintsGoWhereTheTargetsSay_data()
{
    QTest::addColumn<TCall>("call");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("paper");
    const TCall string = [](TTarvin &d) { return d.PrintString(); };
    const TCall wide = [](TTarvin &d) { return d.PrintWideString(); };
    // The font is chosen inside the call, since PrintStringWithFont reads FontType when it runs.
    const TCall font3 = [](TTarvin &d) {
        d.FontType = 3;
        return d.PrintStringWithFont();
    };
    const TCall wrapped = [](TTarvin &d) { return d.PrintStringWithWrap(); };
    const int receipt = TPaperLine::ReceiptRibbon;
    const int journal = TPaperLine::JournalRibbon;
    const int slip = TPaperLine::SlipDocument;
    // A line printed on the receipt ribbon alone has no marker. Other stations and flags show up
    // as a prefix in angle brackets, as the next rows expect.
    QTest::newRow("string: the receipt ribbon") << string << "Сдача 10" << receipt << 0 << QStringList{"Сдача 10"};
    QTest::newRow("string: the journal alone") << string << "Сдача 10" << journal << 0 << QStringList{"<КЛ> Сдача 10"};
    QTest::newRow("wide: every station, delayed") << wide << "Итог" << (receipt | journal | slip)
                                                 << int(TPaperLine::DelayedPrint) << QStringList{"<ЧЛ+КЛ+ПД отлож.> Итог"};
    QTest::newRow("font 3: a slip check") << font3 << "Оплата картой" << receipt << int(TPaperLine::SlipCheck)
                                          << QStringList{"<ЧЛ слип> Оплата картой"};
    // The 30 characters go onto lines of 24 in the wide font: 24 on the first line and the last 6
    // on the next.
    QTest::newRow("wide: carried where the line is full")
        << wide << "012345678901234567890123456789" << receipt << int(TPaperLine::CarryStrings)
        << QStringList{"012345678901234567890123", "456789"};
    QTest::newRow("wrap: the slip document") << wrapped << "ab\ncd" << slip << 0 << QStringList{"<ПД> ab", "<ПД> cd"};
    // With no station set the call still returns 0 and the tape stays empty.
    QTest::newRow("no station: nothing printed") << string << "Сдача 10" << 0 << int(TPaperLine::DelayedPrint)
                                                 << QStringList{};
}

// Each line carries its stations and flags; the journal keeps the lines that went to it.
void TestPrintModel::stringPrintsGoWhereTheTargetsSay()
{
    QFETCH(TCall, call);
    QFETCH(QString, text);
    QFETCH(int, stations);
    QFETCH(int, flags);
    QFETCH(QStringList, paper);
    TTarvin driver;
    SetTargets(driver, stations, flags);
    driver.StringForPrinting = text;
    Ok(call(driver));
    QCOMPARE(Paper().Text(), paper);
    // Every line, including both lines of a carried string, keeps exactly the bits that were set.
    for (const TPaperLine &line : Paper().Lines()) {
        QCOMPARE(line.Stations, stations);
        QCOMPARE(line.Flags, flags);
    }
    // Only lines sent to the journal are kept there. The journal-only row keeps 1 line; the
    // carried receipt-only row keeps 0 of its 2.
    QCOMPARE(Paper().Journal().size(), stations & TPaperLine::JournalRibbon ? paper.size() : 0);
}

// A non-fiscal document takes the register's next number, its title that number, and its close prints
// the end mark and cuts; it is then the document a copy repeats. A title outside one takes a number of
// its own; the register's reset cancels an open one.
void TestPrintModel::nonFiscalDocumentIsNumberedAndClosedWithItsMark()
{
    TTarvin driver;
    Ok(driver.OpenNonfiscalDocument());
    // The first document since the reset takes number 1.
    QCOMPARE(driver.OpenDocumentNumber(), 1);
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), 8);
    Ok(driver.FNGetStatus());
    // The document is kept by the register only; the fiscal storage reports nothing open.
    QCOMPARE(driver.FNCurrentDocument(), 0);  // the storage has none open
    driver.DocumentName = QStringLiteral("АКТ ПРИЕМКИ");
    driver.DocumentNumber = 15;
    // The title prints DocumentName, then DocumentNumber with the open document's number, here "№
    // 15  ДОК. 1". It leaves that number as it was.
    Ok(driver.PrintDocumentTitle());
    QCOMPARE(driver.OpenDocumentNumber(), 1);
    driver.StringForPrinting = QStringLiteral("Принято 3 места");
    Ok(driver.PrintString());
    Ok(driver.CloseNonFiscalDocument());
    const QStringList document{"АКТ ПРИЕМКИ", "№ 15  ДОК. 1", "Принято 3 места", "НЕФИСКАЛЬНЫЙ ДОКУМЕНТ № 1", CutLine};
    QCOMPARE(Paper().Text(), document);
    Ok(driver.RepeatDocument());
    // The copy prints "КОПИЯ" and then the same five lines, cut included.
    QCOMPARE(Paper().Text(), document + QStringList{"КОПИЯ"} + document);

    Paper().Clear();
    // With no document open, the title takes the next number from the same counter as documents,
    // so it gets 2 and the next document gets 3.
    Ok(driver.PrintDocumentTitle());
    QCOMPARE(driver.OpenDocumentNumber(), 2);
    QCOMPARE(Paper().Text(), QStringList({"АКТ ПРИЕМКИ", "№ 15  ДОК. 2"}));
    Ok(driver.GetECRStatus());
    QCOMPARE(driver.ECRMode(), 4);  // the title opened nothing

    Ok(driver.OpenNonfiscalDocument());
    QCOMPARE(driver.OpenDocumentNumber(), 3);
    Ok(driver.ResetECR());
    // ResetECR cancelled document 3, so there is none left to close.
    QCOMPARE(driver.CloseNonFiscalDocument(), 88);
}

// The counter is kept with the register's state; a document open when the program ended is gone.
void TestPrintModel::documentNumbersSurviveARestart()
{
    // The directory and its file are removed when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("register.json"));
    UseSavedRegister(file);
    TTarvin driver;
    Ok(driver.OpenNonfiscalDocument());
    Ok(driver.CloseNonFiscalDocument());
    Ok(driver.PrintDocumentTitle());
    Ok(driver.OpenNonfiscalDocument());
    // Numbers 1, 2 and 3 went to the closed document, the title and the open one.
    QCOMPARE(driver.OpenDocumentNumber(), 3);

    Emulator().Reset();  // a new process
    UseSavedRegister(file);
    TTarvin restarted;
    // Document 3 was open when the state was saved; after the reload it is gone, so closing
    // returns 88.
    QCOMPARE(restarted.CloseNonFiscalDocument(), 88);
    Ok(restarted.OpenNonfiscalDocument());
    // The counter comes back with the saved state and goes on from 3.
    QCOMPARE(restarted.OpenDocumentNumber(), 4);
}

void TestPrintModel::clicheAndTrailerComeFromTable4_data()
{
    QTest::addColumn<TCall>("call");
    QTest::addColumn<QStringList>("paper");
    const QStringList cliche{"ООО \"ЭМУЛЯЦИЯ\"", "Добро пожаловать"};
    const QStringList trailer{"Спасибо за покупку!"};
    QTest::newRow("cliche") << TCall([](TTarvin &d) { return d.PrintCliche(); }) << cliche;
    QTest::newRow("trailer") << TCall([](TTarvin &d) { return d.PrintTrailer(); }) << trailer;
    // Writing table 4, row 4, field 1 adds a third cliche line after the two the register starts
    // with.
    QTest::newRow("a cliche row written") << TCall([](TTarvin &d) {
        d.TableNumber = 4;
        d.RowNumber = 4;
        d.FieldNumber = 1;
        d.ValueOfFieldString = QStringLiteral("ИНН 7700000000");
        Ok(d.WriteTable());
        return d.PrintCliche();
    }) << cliche + QStringList{"ИНН 7700000000"};
    // Mode 1 prints the trailer, then the cliche, then the cut; mode 0 prints the cut alone.
    QTest::newRow("finish: trailer, cliche, cut") << TCall([](TTarvin &d) {
        d.FinishDocumentMode = 1;
        return d.FinishDocument();
    }) << trailer + cliche + QStringList{CutLine};
    QTest::newRow("finish: the cut alone") << TCall([](TTarvin &d) {
        d.FinishDocumentMode = 0;
        return d.FinishDocument();
    }) << QStringList{CutLine};
}

void TestPrintModel::clicheAndTrailerComeFromTable4()
{
    QFETCH(TCall, call);
    QFETCH(QStringList, paper);
    TTarvin driver;
    Ok(call(driver));
    QCOMPARE(Paper().Text(), paper);
}

void TestPrintModel::attributesAreThoseTheModelKnows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("known");
    QTest::newRow("fs-net") << "fs-net" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("fm") << "fm" << QList<int>{1, 2, 3, 4};
}

// A loop over every number sees the model's attributes printed and the rest refused with 51; a value
// keeps its line breaks.
void TestPrintModel::attributesAreThoseTheModelKnows()
{
    QFETCH(QString, model);
    QFETCH(QList<int>, known);
    Emulator().Reset(ModelProfile(model));
    TTarvin driver;
    driver.AttributeValue = QStringLiteral("Петров");
    QList<int> printed;
    // Trying every number from 0 to 255 shows both that the known ones print and that every other
    // one, including 0, is refused with 51.
    for (int number = 0; number <= 255; ++number) {
        driver.AttributeNumber = number;
        const int code = driver.PrintAttribute();
        if (code == 0)
            printed << number;
        else
            QCOMPARE(code, 51);
    }
    QCOMPARE(printed, known);
    // Attribute 1 prints as "Кассир: " followed by the value; each known attribute adds exactly
    // one line.
    QCOMPARE(Paper().Text().first(), QStringLiteral("Кассир: Петров"));
    QCOMPARE(Paper().Text().size(), known.size());

    Paper().Clear();
    driver.AttributeNumber = 2;
    // A line break in the value starts a new tape line, and only the first line carries the
    // attribute's label.
    driver.AttributeValue = QStringLiteral("ООО \"Ромашка\"\nИНН 1");
    Ok(driver.PrintAttribute());
    QCOMPARE(Paper().Text(), QStringList({"Покупатель: ООО \"Ромашка\"", "ИНН 1"}));
}

void TestPrintModel::printBufferShowsALineInThreeViews_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("line");
    // Format 0 gives the line as held, with the font selection characters 27 and 2 before the
    // text. Format 1 drops them, and format 2 writes each one as &#n;.
    QTest::newRow("as printed") << 0 << QString(QChar(27)) + QChar(2) + QStringLiteral("Итог");
    QTest::newRow("text only") << 1 << "Итог";
    QTest::newRow("control codes written") << 2 << "&#27;&#2;Итог";
}

// A line in the wide font is held with the font's selection before it.
void TestPrintModel::printBufferShowsALineInThreeViews()
{
    QFETCH(int, format);
    QFETCH(QString, line);
    TTarvin driver;
    driver.StringForPrinting = QStringLiteral("Чек");
    Ok(driver.PrintString());
    driver.StringForPrinting = QStringLiteral("Итог");
    Ok(driver.PrintWideString());
    // Reading the count fills both PrintBufferLineNumber and LineNumber, and both are 2 after two
    // prints.
    Ok(driver.ReadPrintBufferLineNumber());
    QCOMPARE(driver.PrintBufferLineNumber(), 2);
    QCOMPARE(driver.LineNumber(), 2);
    driver.PrintBufferFormat = format;
    // Lines are counted from 0, so 1 is the wide line and 2, equal to the count, is refused with
    // 51.
    driver.LineNumber = 1;
    Ok(driver.ReadPrintBufferLine());
    QCOMPARE(driver.StringForPrinting(), line);
    driver.LineNumber = 0;
    Ok(driver.ReadPrintBufferLine());
    QCOMPARE(driver.StringForPrinting(), QStringLiteral("Чек"));
    driver.LineNumber = 2;
    QCOMPARE(driver.ReadPrintBufferLine(), 51);
}

// Past its size the oldest lines go, the count of lines printed goes on; clearing empties both.
void TestPrintModel::printBufferKeepsTheLastLinesUntilCleared()
{
    TTarvin driver;
    for (int i = 1; i <= 105; ++i) {
        driver.StringForPrinting = QStringLiteral("строка %1").arg(i);
        Ok(driver.PrintString());
    }
    Ok(driver.ReadPrintBufferLineNumber());
    QCOMPARE(driver.PrintBufferLineNumber(), 100);
    QCOMPARE(driver.LineNumber(), 105);
    driver.LineNumber = 0;
    Ok(driver.ReadPrintBufferLine());
    QCOMPARE(driver.StringForPrinting(), QStringLiteral("строка 6"));
    // Formats run from 0 to 2, so 3 is refused with 51.
    driver.PrintBufferFormat = 3;
    QCOMPARE(driver.ReadPrintBufferLine(), 51);

    Ok(driver.ClearPrintBuffer());
    Ok(driver.ReadPrintBufferLineNumber());
    QCOMPARE(driver.PrintBufferLineNumber(), 0);
    QCOMPARE(driver.LineNumber(), 0);
    driver.PrintBufferFormat = 0;
    // After clearing, even index 0 is past the end and is refused.
    QCOMPARE(driver.ReadPrintBufferLine(), 51);
    QCOMPARE(Paper().Text().size(), 105);  // the paper is not the buffer
}

// The journal ribbon holds what was printed on it; printed out, it comes onto the receipt ribbon.
void TestPrintModel::journalRibbonIsPrintedAndCleared()
{
    TTarvin driver;
    // "Чек 1" goes to both ribbons, "Чек 2" to the journal only and "Чек 3" to the receipt only.
    // The journal printout therefore lists the first two under its title.
    const std::pair<const char *, int> prints[] = {
        {"Чек 1", TPaperLine::ReceiptRibbon | TPaperLine::JournalRibbon},
        {"Чек 2", TPaperLine::JournalRibbon},
        {"Чек 3", TPaperLine::ReceiptRibbon},
    };
    for (const auto &[text, stations] : prints) {
        SetTargets(driver, stations, 0);
        driver.StringForPrinting = QString::fromUtf8(text);
        Ok(driver.PrintString());
    }
    Paper().Clear();
    driver.OperationType = 0;
    Ok(driver.JournalOperation());
    QCOMPARE(Paper().Text(), QStringList({"КОНТРОЛЬНАЯ ЛЕНТА", "Чек 1", "Чек 2"}));

    Paper().Clear();
    // Operation 1 clears the journal and prints a line saying so; operation 0 then prints the
    // title and "ЗАПИСЕЙ НЕТ".
    driver.OperationType = 1;
    Ok(driver.JournalOperation());
    driver.OperationType = 0;
    Ok(driver.JournalOperation());
    QCOMPARE(Paper().Text(), QStringList({"КОНТРОЛЬНАЯ ЛЕНТА ОЧИЩЕНА", "КОНТРОЛЬНАЯ ЛЕНТА", "ЗАПИСЕЙ НЕТ"}));
}

void TestPrintModel::testRunEndsByItsPeriodOrByInterrupt_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<bool>("running");
    // A period of 5 minutes is 300000 ms. One ms short of it the run is still going; at exactly
    // 300000 it is over; a period of 0 is over at once.
    QTest::newRow("within its period") << 5 << qint64(5 * 60000 - 1) << true;
    QTest::newRow("its period passed") << 5 << qint64(5 * 60000) << false;
    QTest::newRow("no period: over at once") << 0 << qint64(0) << false;
}

// While the run lasts another is refused and InterruptTest ends it; once over there is none to end.
void TestPrintModel::testRunEndsByItsPeriodOrByInterrupt()
{
    QFETCH(int, minutes);
    QFETCH(qint64, elapsedMs);
    QFETCH(bool, running);
    TTarvin driver;
    driver.RunningPeriod = minutes;
    Ok(driver.Test());
    // A run begins with its title and its period in minutes.
    QCOMPARE(Paper().Text().mid(0, 2), QStringList({"ТЕСТОВЫЙ ПРОГОН", QStringLiteral("ПЕРИОД: %1 МИН").arg(minutes)}));
    Tick += elapsedMs;
    const QStringList printed = Paper().Text();
    // While the run lasts a second Test is refused with 88; once it is over a new run starts and
    // returns 0.
    QCOMPARE(driver.Test(), running ? 88 : 0);
    if (!running)
        return;
    // The refused Test added nothing to the tape.
    QCOMPARE(Paper().Text(), printed);
    Ok(driver.InterruptTest());
    QCOMPARE(Paper().Text().last(), QStringLiteral("ТЕСТОВЫЙ ПРОГОН ПРЕРВАН"));
    // The interrupted run is over, so a second interrupt finds nothing and returns 88.
    QCOMPARE(driver.InterruptTest(), 88);
}

void TestPrintModel::testRunPrintsALinePerFont()
{
    Emulator().Reset(ModelProfile("fm"));  // fonts 36 and 18 characters wide
    TTarvin driver;
    driver.RunningPeriod = 1;
    Ok(driver.Test());
    // Each font's line is "ШРИФТ n: " (9 characters) followed by the alphabet up to the font's
    // width: 9 + 27 = 36 and 9 + 9 = 18.
    QCOMPARE(Paper().Text(), QStringList({"ТЕСТОВЫЙ ПРОГОН", "ПЕРИОД: 1 МИН", "ШРИФТ 1: АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩ",
                                          "ШРИФТ 2: АБВГДЕЁЖЗ"}));
}

// A locked port is the holder's: another control's commands, lock and connection find it busy with
// nothing sent, until it is unlocked.
void TestPrintModel::portHeldByAnotherControlIsBusy()
{
    // Both drivers work on the same default register.
    TTarvin holder;
    TTarvin other;
    Ok(holder.LockPort());
    holder.StringForPrinting = QStringLiteral("Держатель");
    Ok(holder.PrintString());
    other.StringForPrinting = QStringLiteral("Другой");
    QCOMPARE(other.PrintString(), -2);
    QCOMPARE(other.ResultCodeDescription(), QStringLiteral("Порт занят другим приложением"));
    // The busy port is found before anything is sent, so the refused driver's ECRInput stays
    // empty.
    QVERIFY(other.ECRInput().isEmpty());
    QCOMPARE(other.LockPort(), -2);
    QCOMPARE(other.Connect(), -2);
    // The holder's other commands still work while it holds the lock.
    Ok(holder.WaitForPrinting());

    Ok(holder.UnlockPort());
    Ok(other.PrintString());
    // After the unlock the other driver prints, and its line follows the holder's on the same
    // tape.
    QCOMPARE(Paper().Text(), QStringList({"Держатель", "Другой"}));
}

void TestPrintModel::refusalsPrintNothing_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<TCall>("call");
    QTest::addColumn<int>("code");
    const TCall openDocument = [](TTarvin &d) { return d.OpenNonfiscalDocument(); };
    const TCall title = [](TTarvin &d) { return d.PrintDocumentTitle(); };
    const TCall finish = [](TTarvin &d) { return d.FinishDocument(); };
    const TCall journal = [](TTarvin &d) { return d.JournalOperation(); };
    const TCall test = [](TTarvin &d) { return d.Test(); };
    QTest::newRow("close: none open") << int(NothingOpen) << TCall([](TTarvin &d) { return d.CloseNonFiscalDocument(); })
                                      << 88;
    QTest::newRow("interrupt: no test run") << int(NothingOpen) << TCall([](TTarvin &d) { return d.InterruptTest(); })
                                            << 88;
    // 65536 is one past the largest value two bytes hold.
    QTest::newRow("title: a number past two bytes") << int(NothingOpen) << TCall([](TTarvin &d) {
        d.DocumentNumber = 65536;
        return d.PrintDocumentTitle();
    }) << 51;
    // One past the range the attribute loop tries.
    QTest::newRow("attribute 256") << int(NothingOpen) << TCall([](TTarvin &d) {
        d.AttributeNumber = 256;
        return d.PrintAttribute();
    }) << 51;
    // FinishDocument only knows modes 0 and 1, and JournalOperation only operations 0 and 1.
    QTest::newRow("finish: mode 2") << int(NothingOpen) << TCall([](TTarvin &d) {
        d.FinishDocumentMode = 2;
        return d.FinishDocument();
    }) << 51;
    QTest::newRow("journal: operation 2") << int(NothingOpen) << TCall([](TTarvin &d) {
        d.OperationType = 2;
        return d.JournalOperation();
    }) << 51;
    QTest::newRow("test: 100 minutes") << int(NothingOpen) << TCall([](TTarvin &d) {
        d.RunningPeriod = 100;
        return d.Test();
    }) << 51;
    QTest::newRow("font: one the model lacks") << int(NothingOpen) << TCall([](TTarvin &d) {
        d.FontType = 6;
        return d.PrintStringWithFont();
    }) << 51;
    // With a receipt open, documents, journal printouts and test runs are refused with 88.
    QTest::newRow("receipt: non-fiscal document") << int(Receipt) << openDocument << 88;
    QTest::newRow("receipt: title") << int(Receipt) << title << 88;
    QTest::newRow("receipt: finish") << int(Receipt) << finish << 88;
    QTest::newRow("receipt: journal") << int(Receipt) << journal << 88;
    QTest::newRow("receipt: test run") << int(Receipt) << test << 88;
    // With a non-fiscal document open, another document, a receipt, a shift, a report, a cash
    // income, finishing and a test run are all refused with 88.
    QTest::newRow("non-fiscal: another") << int(NonFiscalDocument) << openDocument << 88;
    QTest::newRow("non-fiscal: receipt") << int(NonFiscalDocument) << TCall([](TTarvin &d) { return d.OpenCheck(); })
                                         << 88;
    QTest::newRow("non-fiscal: shift") << int(NonFiscalDocument) << TCall([](TTarvin &d) { return d.OpenSession(); })
                                       << 88;
    QTest::newRow("non-fiscal: X report")
        << int(NonFiscalDocument) << TCall([](TTarvin &d) { return d.PrintReportWithoutCleaning(); }) << 88;
    QTest::newRow("non-fiscal: cash in") << int(NonFiscalDocument) << TCall([](TTarvin &d) {
        d.Summ1 = Currency::FromInt(10);
        return d.CashIncome();
    }) << 88;
    QTest::newRow("non-fiscal: finish") << int(NonFiscalDocument) << finish << 88;
    QTest::newRow("non-fiscal: test run") << int(NonFiscalDocument) << test << 88;
}

// A refused command leaves the paper and the register's document as they were.
void TestPrintModel::refusalsPrintNothing()
{
    QFETCH(int, open);
    QFETCH(TCall, call);
    QFETCH(int, code);
    TTarvin driver;
    if (open == Receipt)
        Ok(driver.OpenCheck());
    if (open == NonFiscalDocument)
        Ok(driver.OpenNonfiscalDocument());
    // Taken after the opening command, so only the refused call's output is compared.
    const QStringList paper = Paper().Text();
    QCOMPARE(call(driver), code);
    QCOMPARE(Paper().Text(), paper);
    // 1 is the number the first document after the reset takes; with none open the register
    // reports 0.
    QCOMPARE(Emulator().DefaultRegister()->NonFiscalDocument(), open == NonFiscalDocument ? 1 : 0);
    QCOMPARE(Emulator().DefaultRegister()->Receipt().Open, open == Receipt);
}

REGISTER_TEST(TestPrintModel)
#include "tst_PrintModel.moc"
