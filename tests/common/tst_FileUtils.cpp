#include "Exceptions.h"
#include "FileUtils.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileUtils : public QObject
{
    Q_OBJECT

private slots:
    void readsAllBytes_data();
    void readsAllBytes();
    void unreadableFileRaisesNamingIt_data();
    void unreadableFileRaisesNamingIt();

private:
    QTemporaryDir FDir;
};

void TestFileUtils::readsAllBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("abc");
    QTest::newRow("zeros and line ends kept") << QByteArray("\x00\x01\r\n\x1A\xFF", 6);
    QByteArray large(300 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7);
    QTest::newRow("larger than a read buffer") << large;
}

void TestFileUtils::readsAllBytes()
{
    QFETCH(QByteArray, data);
    QVERIFY(FDir.isValid());
    const QString fileName = FDir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
    file.close();
    QCOMPARE(ReadFileData(fileName), data);
}

void TestFileUtils::unreadableFileRaisesNamingIt_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("missing file") << FDir.filePath(QStringLiteral("missing.bin"));
    QTest::newRow("missing folder") << FDir.filePath(QStringLiteral("no such folder/data.bin"));
    QTest::newRow("a folder") << FDir.path();
}

void TestFileUtils::unreadableFileRaisesNamingIt()
{
    QFETCH(QString, fileName);
    try {
        ReadFileData(fileName);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QVERIFY2(e.Message.contains(u'"' + fileName + u'"'), qPrintable(e.Message));
    }
}

REGISTER_TEST(TestFileUtils)
#include "tst_FileUtils.moc"
