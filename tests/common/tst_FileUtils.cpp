/*
 * Tests reading and writing whole files inside one temporary directory that lives as long as the
 * test object. ReadFileData must return the exact bytes up to a size limit. For anything missing,
 * not a regular file or past the limit, it must throw an Exception whose message quotes the file
 * name and the reason. Under a TFileSizeLimit, both SaveFileWhole and WriteFileData must fail on a
 * write that does not fit and leave the earlier contents intact.
 */
#include "Exceptions.h"
#include "FileSizeLimit.h"
#include "FileUtils.h"
#include "FileWrites.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

class TestFileUtils : public QObject
{
    Q_OBJECT

private slots:
    void readsAllBytes_data();
    void readsAllBytes();
    void unreadableFileRaisesNamingIt_data();
    void unreadableFileRaisesNamingIt();
    void writeCutShortLeavesTheFileAsItWas_data();
    void writeCutShortLeavesTheFileAsItWas();

private:
    // Created with the object, so the data functions can already build paths and files in it
    // before their test runs.
    QTemporaryDir FDir;
};

void TestFileUtils::readsAllBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("abc");
    QTest::newRow("zeros and line ends kept") << QByteArray("\x00\x01\r\n\x1A\xFF", 6);
    // 300 KiB with a varying byte pattern, so a read done in several chunks is checked over its
    // whole length.
    QByteArray large(300 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7);
    QTest::newRow("larger than a read buffer") << large;
}

void TestFileUtils::readsAllBytes()
{
    QFETCH(QByteArray, data);
    QVERIFY(FDir.isValid());
    // Naming each file after its data tag keeps the rows from sharing one file.
    const QString fileName = FDir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
    file.close();
    // The limit equals the data size, so a file exactly at the limit, including an empty one with
    // limit 0, must be accepted.
    QCOMPARE(ReadFileData(fileName, data.size()), data);
}

void TestFileUtils::unreadableFileRaisesNamingIt_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("reason");
    // An empty reason matches any message, so for missing files only the quoted name is checked.
    QTest::newRow("missing file") << FDir.filePath(QStringLiteral("missing.bin")) << QString();
    QTest::newRow("missing folder") << FDir.filePath(QStringLiteral("no such folder/data.bin")) << QString();
    QTest::newRow("a folder") << FDir.path() << QStringLiteral("это папка");
    // Read as a file, a FIFO would wait for a writer for ever.
    const QString fifo = FDir.filePath(QStringLiteral("fifo"));
    // The FIFO is made while the data is built, once for the row that uses it.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QTest::newRow("a FIFO") << fifo << QStringLiteral("это не обычный файл");
    QTest::newRow("the device of zeros") << QStringLiteral("/dev/zero") << QStringLiteral("это не обычный файл");
    const QString large = FDir.filePath(QStringLiteral("large.bin"));
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 1025 bytes against the 1024 limit used by the test is one byte over.
    QCOMPARE(file.write(QByteArray(1025, 'x')), 1025);
    QTest::newRow("a byte past the limit") << large << QStringLiteral("файл слишком большой");
}

void TestFileUtils::unreadableFileRaisesNamingIt()
{
    QFETCH(QString, fileName);
    QFETCH(QString, reason);
    try {
        ReadFileData(fileName, 1024);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QVERIFY2(e.Message.contains(u'"' + fileName + u'"'), qPrintable(e.Message));
        QVERIFY2(e.Message.contains(reason), qPrintable(e.Message));
    }
}

void TestFileUtils::writeCutShortLeavesTheFileAsItWas_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("within a write buffer") << 3000;
    QTest::newRow("past it") << 100000;
}

// A disk that fills up while the file is written: the old file stays whole, and the error says why.
void TestFileUtils::writeCutShortLeavesTheFileAsItWas()
{
    QFETCH(int, size);
    const QString fileName = FDir.filePath(QStringLiteral("kept.txt"));
    WriteFileData(fileName, "before");
    QString problem;
    {
        // The limit of 1000 bytes is smaller than both sizes, and ends at the closing brace, so
        // the read back below is not limited.
        TFileSizeLimit full(1000);
        QVERIFY(!SaveFileWhole(fileName, QByteArray(size, 'x'), problem));
        QVERIFY_THROWS_EXCEPTION(Exception, WriteFileData(fileName, QByteArray(size, 'x')));
    }
    // EFBIG is the error a write past a file-size limit gets, and problem carries its system text.
    QCOMPARE(problem, qt_error_string(EFBIG));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("before"));
}

REGISTER_TEST(TestFileUtils)
#include "tst_FileUtils.moc"
