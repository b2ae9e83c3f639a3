/*
 * Checks TLogFile through the files it leaves in a fresh temporary folder. init gives each test
 * its own QTemporaryDir, and LogName points into a logs subfolder that does not exist yet. Each
 * test sets a file name, switches the log on, writes, and reads the file back with FileData and
 * FileLines. FileLines decodes the bytes from the 8-bit code page, and LinePattern captures the
 * stamp, thread id, level tag and text of each line. Roll-over tests control the file's size with
 * Generation lines of BigLineSize characters, and the threading tests check writers on two threads
 * and GlobalLogger called from four threads.
 */
#include "CodePage.h"
#include "Exceptions.h"
#include "LogFile.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using TLogCall = std::function<void(TLogFile &, const QString &)>;

// The line's head: time stamp, thread id, level tag.
const QString LinePattern = QStringLiteral(R"(^\[(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\.\d{3})\] \[(\d{8})\] )"
                                           R"(\[(TRACE| INFO|ERROR|DEBUG)\] (.*)$)");

// Reads the whole file as raw bytes; a file that is missing or cannot be opened gives an empty
// array, so a file that was never written simply counts as zero lines.
QByteArray FileData(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines, each of which must end with CR LF.
QStringList FileLines(const QString &fileName)
{
    // Text that is not empty but lacks a final CR LF yields one marker line, so a later size or
    // content check fails and prints the marker. Empty text gives no lines at all.
    QString text = AnsiToString(FileData(fileName));
    if (!text.endsWith(QStringLiteral("\r\n")))
        return text.isEmpty() ? QStringList() : QStringList({QStringLiteral("<no CR LF at the end>")});
    // Chopping the final CR LF before splitting keeps split from adding an empty last element:
    // "a\r\nb\r\n" gives two lines, not three.
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// One line of this many characters; the file passes 1 MB with the fourth line, not the third.
constexpr int BigLineSize = 300 * 1024;

// Pads "generation N " with dots to BigLineSize characters, so all lines of one generation are
// equal and can be matched by their ends. Three such lines come to about 900 K plus their heads,
// under 1024 K; a fourth brings the file to about 1200 K.
QString Generation(int number)
{
    return QStringLiteral("generation %1 ").arg(number).leftJustified(BigLineSize, QLatin1Char('.'));
}

} // namespace

// The process log: what a line looks like, when nothing is written, roll-over, writers on several threads.
class TestLogFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. Replacing the pointer deletes the previous
    // QTemporaryDir along with its contents, so every row starts in an empty folder.
    void init();

    void switchedOffLogWritesNothing_data();
    void switchedOffLogWritesNothing();
    void eachLevelWritesOneLine_data();
    void eachLevelWritesOneLine();
    void logFolderIsMadeOneLevelDeep_data();
    void logFolderIsMadeOneLevelDeep();
    void linesAreAppendedToAnExistingLog();
    void anotherNameStartsAnotherFile();
    void rollOverKeepsTheNewestFiles_data();
    void rollOverKeepsTheNewestFiles();
    void logGrowsWithoutRollOver_data();
    void logGrowsWithoutRollOver();
    void linesOfTwoThreadsNeverInterleave();
    void globalLoggerIsOneForEveryThread();
    void freedGlobalLogOpensAgainForALateLine();

private:
    // The logs folder is not created here; the tests rely on the log making it.
    QString LogName() const { return FDir->filePath(QStringLiteral("logs/bench.txt")); }

    std::unique_ptr<QTemporaryDir> FDir;
};

void TestLogFile::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TestLogFile::switchedOffLogWritesNothing_data()
{
    QTest::addColumn<bool>("switchedOnBefore");
    QTest::newRow("off from the start") << false;
    QTest::newRow("switched on and off again") << true;
}

// A new log starts off and unnamed. With a name set but logging off, every level, including an
// error with an exception, must leave neither the file nor its folder, so not even the folder may
// be made before a line is actually written.
void TestLogFile::switchedOffLogWritesNothing()
{
    QFETCH(bool, switchedOnBefore);
    TLogFile log;
    QCOMPARE(log.Enabled(), false);
    QCOMPARE(log.FileName(), QString());
    log.SetFileName(LogName());
    if (switchedOnBefore) {
        log.SetEnabled(true);
        log.SetEnabled(false);
    }
    log.Trace(QStringLiteral("a"));
    log.Info(QStringLiteral("b"));
    log.Error(QStringLiteral("c"));
    log.Error(QStringLiteral("d"), Exception(QStringLiteral("e")));
    log.Debug(QStringLiteral("f"));
    QVERIFY(!QFileInfo::exists(LogName()));
    QVERIFY(!QFileInfo::exists(FDir->filePath(QStringLiteral("logs"))));
}

void TestLogFile::eachLevelWritesOneLine_data()
{
    QTest::addColumn<TLogCall>("call");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");

    // Only the expected-text column is built from this; the error rows expect the exception's
    // message after a blank.
    const QString text = QStringLiteral("Касса №1: обмен");
    QTest::newRow("trace") << TLogCall([](TLogFile &log, const QString &t) { log.Trace(t); }) << "TRACE" << text;
    // The leading blank pads INFO to five characters like the other tags, matching its alternative
    // in LinePattern.
    QTest::newRow("info") << TLogCall([](TLogFile &log, const QString &t) { log.Info(t); }) << " INFO" << text;
    QTest::newRow("error") << TLogCall([](TLogFile &log, const QString &t) { log.Error(t); }) << "ERROR" << text;
    QTest::newRow("debug") << TLogCall([](TLogFile &log, const QString &t) { log.Debug(t); }) << "DEBUG" << text;
    QTest::newRow("error with our exception")
        << TLogCall([](TLogFile &log, const QString &t) { log.Error(t, Exception(QStringLiteral("Нет связи"))); })
        << "ERROR" << text + QStringLiteral(" Нет связи");
    QTest::newRow("error with a standard exception")
        << TLogCall([](TLogFile &log, const QString &t) { log.Error(t, std::runtime_error("bad port")); })
        << "ERROR" << text + QStringLiteral(" bad port");
}

void TestLogFile::eachLevelWritesOneLine()
{
    QFETCH(TLogCall, call);
    QFETCH(QString, tag);
    QFETCH(QString, text);
    TLogFile log;
    log.SetFileName(LogName());
    log.SetEnabled(true);
    // The two clock readings bracket the call, so a correctly read stamp must fall between them.
    const QDateTime before = QDateTime::currentDateTime();
    call(log, QStringLiteral("Касса №1: обмен"));
    const QDateTime after = QDateTime::currentDateTime();

    // In the system's 8-bit code page, not UTF-8.
    QVERIFY(FileData(LogName()).contains(StringToAnsi(text)));
    // One call must yield exactly one line that ends in CR LF.
    const QStringList lines = FileLines(LogName());
    QCOMPARE(lines.size(), 1);
    const QRegularExpressionMatch match = QRegularExpression(LinePattern).match(lines[0]);
    QVERIFY2(match.hasMatch(), qPrintable(lines[0]));
    // Day first: a stamp read the other way round would not fall between the two clock readings.
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz"));
    // Allows the stamp one millisecond below the first clock reading.
    QVERIFY2(stamp >= before.addMSecs(-1) && stamp <= after, qPrintable(match.captured(1)));
    // The id is only checked to be a positive number; the pattern already requires eight digits.
    QVERIFY(match.captured(2).toLongLong() > 0);
    QCOMPARE(match.captured(3), tag);
    QCOMPARE(match.captured(4), text);
}

void TestLogFile::logFolderIsMadeOneLevelDeep_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("written");
    QTest::newRow("missing folder") << "logs/bench.txt" << true;
    QTest::newRow("missing folder and parent") << "a/logs/bench.txt" << false;
}

// When only logs is missing, the log makes it and writes one line. When a is missing as well,
// nothing is written and a is not created, so the log makes at most the file's own folder.
void TestLogFile::logFolderIsMadeOneLevelDeep()
{
    QFETCH(QString, fileName);
    QFETCH(bool, written);
    TLogFile log;
    log.SetFileName(FDir->filePath(fileName));
    log.SetEnabled(true);
    log.Info(QStringLiteral("line"));
    QCOMPARE(FileLines(FDir->filePath(fileName)).size(), written ? 1 : 0);
    QCOMPARE(QFileInfo::exists(FDir->filePath(QStringLiteral("a"))), false);
}

// Each pass destroys its TLogFile, so the second run opens the existing file again; two lines in
// order show that it appends rather than truncates.
void TestLogFile::linesAreAppendedToAnExistingLog()
{
    for (const char *text : {"first run", "second run"}) {
        TLogFile log;
        log.SetFileName(LogName());
        log.SetEnabled(true);
        log.Info(QLatin1String(text));
    }
    const QStringList lines = FileLines(LogName());
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].endsWith(QStringLiteral("first run")));
    QVERIFY(lines[1].endsWith(QStringLiteral("second run")));
}

// A rename while enabled moves later lines to the new file; the first file keeps only its one
// line.
void TestLogFile::anotherNameStartsAnotherFile()
{
    TLogFile log;
    log.SetEnabled(true);
    log.SetFileName(FDir->filePath(QStringLiteral("one.txt")));
    log.Info(QStringLiteral("to one"));
    log.SetFileName(FDir->filePath(QStringLiteral("two.txt")));
    log.Info(QStringLiteral("to two"));
    QCOMPARE(FileLines(FDir->filePath(QStringLiteral("one.txt"))).size(), 1);
    const QStringList lines = FileLines(FDir->filePath(QStringLiteral("two.txt")));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].endsWith(QStringLiteral("to two")));
}

void TestLogFile::rollOverKeepsTheNewestFiles_data()
{
    QTest::addColumn<int>("maxFileCount");
    QTest::addColumn<int>("rollOvers");
    QTest::newRow("three kept, four roll-overs") << 3 << 4;
    QTest::newRow("three kept, two roll-overs") << 3 << 2;
    QTest::newRow("one kept, two roll-overs") << 1 << 2;
}

// With a 1 MB limit, each generation's four lines fill one file before it rolls. The expected
// result is numbered files of four lines of one generation each, and a base file holding only
// "current".
void TestLogFile::rollOverKeepsTheNewestFiles()
{
    QFETCH(int, maxFileCount);
    QFETCH(int, rollOvers);
    TLogFile log;
    log.SetFileName(LogName());
    log.SetEnabled(true);
    log.SetMaxFileSize(1);
    log.SetMaxFileCount(maxFileCount);
    // Four lines of a generation pass 1 MB: the fourth rolls the log over.
    for (int generation = 0; generation < rollOvers; ++generation)
        for (int line = 0; line < 4; ++line)
            log.Info(Generation(generation));
    log.Info(QStringLiteral("current"));

    const QStringList current = FileLines(LogName());
    QCOMPARE(current.size(), 1);
    QVERIFY(current[0].endsWith(QStringLiteral("current")));
    // Numbered file 1 is the newest.
    for (int number = 1; number <= maxFileCount; ++number) {
        // Numbered file 1 holds the newest generation. With 4 roll-overs and 3 kept, files 1, 2
        // and 3 hold generations 3, 2 and 1, and generation 0 is dropped. With 2 roll-overs, file
        // 3 maps to generation -1 and must be empty or missing.
        const int generation = rollOvers - number;
        const QStringList lines = FileLines(TLogFile::NumberedFileName(LogName(), number));
        if (generation < 0) {
            QVERIFY(lines.isEmpty());
            continue;
        }
        QCOMPARE(lines.size(), 4);
        for (const QString &line : lines)
            QVERIFY2(line.endsWith(Generation(generation)), qPrintable(QString::number(number)));
    }
    QVERIFY(!QFileInfo::exists(TLogFile::NumberedFileName(LogName(), maxFileCount + 1)));
    // The folder holds the base file plus min(maxFileCount, rollOvers) numbered files: for 1 kept
    // and 2 roll-overs, two files in all.
    QCOMPARE(QDir(FDir->filePath(QStringLiteral("logs"))).entryList(QDir::Files).size(),
             1 + qMin(maxFileCount, rollOvers));
    // Numbering appends the number and .log to the whole name, extension included.
    QCOMPARE(TLogFile::NumberedFileName(QStringLiteral("bench.txt"), 1), QStringLiteral("bench.txt.1.log"));
}

void TestLogFile::logGrowsWithoutRollOver_data()
{
    QTest::addColumn<int>("maxFileSize");
    QTest::addColumn<int>("maxFileCount");
    QTest::newRow("size limit, no files kept") << 1 << 0;
    QTest::newRow("files kept, no size limit") << 0 << 3;
}

// Rolling needs both a size limit and a file count above zero. If either is zero, five lines of
// about 300 K ASCII characters, about 1.5 MB, all stay in bench.txt.
void TestLogFile::logGrowsWithoutRollOver()
{
    QFETCH(int, maxFileSize);
    QFETCH(int, maxFileCount);
    TLogFile log;
    log.SetFileName(LogName());
    log.SetEnabled(true);
    log.SetMaxFileSize(maxFileSize);
    log.SetMaxFileCount(maxFileCount);
    for (int line = 0; line < 5; ++line)
        log.Info(Generation(0));
    QCOMPARE(FileLines(LogName()).size(), 5);
    QVERIFY(QFileInfo(LogName()).size() > TLogFile::MegaByte);
    QCOMPARE(QDir(FDir->filePath(QStringLiteral("logs"))).entryList(QDir::Files), QStringList({"bench.txt"}));
}

// Two threads each write 300 lines of one repeated letter through one TLogFile. A line that mixes
// letters, comes up short or lacks its head, or a count other than 300 per letter, shows that
// writes were interleaved or lost.
void TestLogFile::linesOfTwoThreadsNeverInterleave()
{
    constexpr int LineCount = 300;
    constexpr int TextSize = 4000;
    TLogFile log;
    log.SetFileName(LogName());
    log.SetEnabled(true);
    auto writer = [&log](QChar letter) {
        return QThread::create([&log, letter] {
            const QString text(TextSize, letter);
            for (int i = 0; i < LineCount; ++i)
                log.Debug(text);
        });
    };
    std::unique_ptr<QThread> first(writer(QLatin1Char('A')));
    std::unique_ptr<QThread> second(writer(QLatin1Char('B')));
    first->start();
    second->start();
    // wait returns false after 60 s, which fails the test instead of hanging it.
    QVERIFY(first->wait(60000));
    QVERIFY(second->wait(60000));

    const QRegularExpression pattern(LinePattern);
    // Ids are gathered per letter, so each thread must show exactly one id and the two ids must
    // differ.
    QMap<QChar, QSet<QString>> threadIds;
    QMap<QChar, int> counts;
    for (const QString &line : FileLines(LogName())) {
        const QRegularExpressionMatch match = pattern.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line.left(200)));
        const QString text = match.captured(4);
        QVERIFY2(text == QString(TextSize, text.front()), qPrintable(text.left(200)));
        threadIds[text.front()].insert(match.captured(2));
        ++counts[text.front()];
    }
    QCOMPARE(counts.value(QLatin1Char('A')), LineCount);
    QCOMPARE(counts.value(QLatin1Char('B')), LineCount);
    // Each thread has an id of its own.
    QCOMPARE(threadIds.value(QLatin1Char('A')).size(), 1);
    QCOMPARE(threadIds.value(QLatin1Char('B')).size(), 1);
    QVERIFY(threadIds.value(QLatin1Char('A')) != threadIds.value(QLatin1Char('B')));
}

// Four threads call GlobalLogger at the same time; each must get the main thread's address, so a
// single instance is shared by all threads.
void TestLogFile::globalLoggerIsOneForEveryThread()
{
    constexpr int ThreadCount = 4;
    TLogFile *seen[ThreadCount] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < ThreadCount; ++i)
        threads.emplace_back([&seen, i] { seen[i] = &GlobalLogger(); });
    for (std::thread &thread : threads)
        thread.join();
    for (TLogFile *logger : seen)
        QCOMPARE(logger, &GlobalLogger());
}

// After FreeLogFile, a later line is expected to reopen the same file and append to it. The last
// three calls reset the shared global logger so later tests find it off and unnamed.
void TestLogFile::freedGlobalLogOpensAgainForALateLine()
{
    TLogFile &log = GlobalLogger();
    log.SetFileName(LogName());
    log.SetEnabled(true);
    log.Info(QStringLiteral("before"));
    FreeLogFile();
    log.Info(QStringLiteral("after"));
    FreeLogFile();
    log.SetEnabled(false);
    log.SetFileName(QString());
    const QStringList lines = FileLines(LogName());
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[1].endsWith(QStringLiteral("after")));
}

REGISTER_TEST(TestLogFile)
#include "tst_LogFile.moc"
