/*
 * Tests the emulated register's user font commands through the TTarvin driver. LoadFont must
 * refuse a missing path, a folder, an empty file or a file over 65536 bytes, and after a refusal
 * the font hash and the register's stored user font must match what was read before. An accepted
 * file changes the hash until ResetFont brings back the built-in one. ReadLoaderVersion must
 * report the version each model profile gives. init resets the emulator before every test, so no
 * font or profile carries over.
 */
#include "Emulator.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file of `size` bytes in the folder; a huge one is sparse, so it costs no disk.
QString FontFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    // The test is failed through QTest::qFail when the file cannot be created or sized, and the
    // path is returned either way.
    const QString path = dir.filePath(name);
    QFile file(path);
    // Resizing the file just opened for writing sets its length, and the added bytes read as
    // zeros.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        QTest::qFail("cannot write the font file", __FILE__, __LINE__);
    return path;
}

QString FontHash(TTarvin &driver)
{
    // A failed read gives an empty string instead of whatever FontHashHex holds, so a later
    // comparison fails unless both reads failed.
    if (driver.ReadFontHash() != 0)
        return QString();
    return driver.FontHashHex();
}

} // namespace

// The user font: loaded from a file, hashed, reset to the built-in one.
class TestFontCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void badFilesAreRefusedAndKeepTheFont_data();
    void badFilesAreRefusedAndKeepTheFont();
    void loadedFontIsHashedUntilReset();
    void loaderVersionIsTheModels_data();
    void loaderVersionIsTheModels();
};

void TestFontCommands::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestFontCommands::badFilesAreRefusedAndKeepTheFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("result");
    // Sizes -1 and -2 are markers. The test body turns them into a path that does not exist and
    // into the temporary folder itself, and both give -18. Files that exist but have a bad size
    // give 51.
    QTest::newRow("missing") << "" << qint64(-1) << -18;
    QTest::newRow("a folder") << "" << qint64(-2) << -18;
    QTest::newRow("empty") << "empty.spf" << qint64(0) << 51;
    // 65537 is one byte past the 65536 that loadedFontIsHashedUntilReset shows is accepted.
    QTest::newRow("one past 64 KiB") << "large.spf" << qint64(65537) << 51;
    QTest::newRow("100 MB") << "huge.spf" << qint64(100) * 1024 * 1024 << 51;
}

void TestFontCommands::badFilesAreRefusedAndKeepTheFont()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(int, result);
    QTemporaryDir dir;
    TTarvin driver;
    const QString before = FontHash(driver);
    driver.FileName = size == -1 ? dir.filePath(QStringLiteral("none.spf")) : size == -2 ? dir.path() : FontFile(dir, name, size);
    QCOMPARE(driver.LoadFont(), result);
    QCOMPARE(FontHash(driver), before);
    QVERIFY(Emulator().DefaultRegister()->State().UserFont.isEmpty());
}

void TestFontCommands::loadedFontIsHashedUntilReset()
{
    QTemporaryDir dir;
    TTarvin driver;
    const QString builtIn = FontHash(driver);
    // One byte is the smallest accepted font, since an empty file is refused.
    driver.FileName = FontFile(dir, QStringLiteral("one.spf"), 1);  // one zero byte
    QCOMPARE(driver.LoadFont(), 0);
    QCOMPARE(FontHash(driver), QStringLiteral("93B885ADFE0DA089CDF634904FD59F71"));
    // 65536 bytes is the largest size accepted, and the register keeps every byte of it.
    driver.FileName = FontFile(dir, QStringLiteral("full.spf"), 65536);
    QCOMPARE(driver.LoadFont(), 0);
    QCOMPARE(Emulator().DefaultRegister()->State().UserFont.size(), 65536);
    QCOMPARE(driver.ResetFont(), 0);
    // ResetFont must restore the hash read before any load.
    QCOMPARE(FontHash(driver), builtIn);
}

void TestFontCommands::loaderVersionIsTheModels_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("version");
    QTest::newRow("fs-net") << "fs-net" << 0 << "3.12";
    QTest::newRow("fs-new") << "fs-new" << 0 << "4.02";
    QTest::newRow("fs-old") << "fs-old" << 0 << "2.07";
    QTest::newRow("fm: no version told") << "fm" << 55 << "";
}

void TestFontCommands::loaderVersionIsTheModels()
{
    QFETCH(QString, profile);
    QFETCH(int, result);
    QFETCH(QString, version);
    // The model is chosen after init by resetting the emulator again with the profile named in the
    // row.
    Emulator().Reset(ModelProfile(profile));
    TTarvin driver;
    QCOMPARE(driver.ReadLoaderVersion(), result);
    QCOMPARE(driver.LoaderVersion(), version);
}

REGISTER_TEST(TestFontCommands)

#include "tst_FontCommands.moc"
