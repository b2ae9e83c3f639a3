/*
 * Tests TFNNotificationArchive, which collects notifications with Add and writes them as one file
 * with SaveToFile. The expected files are built here byte by byte: the fixed header title, then
 * the program name padded to 256 bytes, the RNM padded to 20, and the FN serial padded to 16.
 * After those come one version byte, the first and last numbers, the count, and a CRC-32. Each
 * notification record follows. WithFileCrc puts the CRC into the expected bytes independently of
 * the writer, so a wrong CRC in the archive shows as a byte mismatch. Other tests check which data
 * Add refuses and that a failed save leaves any existing file as it was.
 */
#include "Exceptions.h"
#include "FileUtils.h"
#include "TestRegistry.h"
#include "untFNNotificationArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

// The notification archive: what Add accepts and the file SaveToFile writes.
class TestFNNotificationArchive : public QObject
{
    Q_OBJECT

private slots:
    void writesTheArchiveFile_data();
    void writesTheArchiveFile();
    void addRefuses_data();
    void addRefuses();
    void emptyListWritesNothing();
    void unwritablePathRaisesNamingIt();

private:
    // Writes content to name in the temporary folder and returns the full path; it stops the run
    // with qFatal rather than failing the test, because nothing after it would mean anything.
    QString WrittenFile(const QString &name, const QByteArray &content);

    // A fresh temporary folder per test object, removed with it; tests check isValid before using
    // it.
    QTemporaryDir FDir;
};

namespace {

// The header's title in code page 866, blanks up to its 66 bytes.
const QByteArray Title = QByteArray("\x8E\xE2\xE7\xA5\xE2 \xAE \xE0\xA5\xA0\xAB\xA8\xA7\xA0\xE6\xA8\xA8 "
                                    "\xAC\xA0\xE0\xAA\xA8\xE0\xAE\xA2\xA0\xAD\xAD\xAE\xA3\xAE \xE2\xAE\xA2\xA0\xE0\xA0")
                         + QByteArray(26, ' ');

// Turns a hex string into its bytes, so expected files can be written as the byte layout they
// hold.
QByteArray Bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// The expected file with its CRC-32 (bytes 0-370 and 375 on) put in by zlib, apart from the writer.
QByteArray WithFileCrc(QByteArray file)
{
    // The CRC field sits at 371-374: title 66 + name 256 + RNM 20 + serial 16 = 358, plus the
    // version byte and three 4-byte numbers give 371. The field is skipped, so its zeros in the
    // expected bytes never enter the sum.
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(file.constData()), 371);
    // Continues the same sum over everything after the field, starting at the first record at 375.
    crc = crc32(crc, reinterpret_cast<const Bytef *>(file.constData()) + 375, uInt(file.size() - 375));
    // Stored least significant byte first, as the other header numbers are (7 is 07 00 00 00).
    for (int i = 0; i < 4; ++i)
        file[371 + i] = char(crc >> (8 * i) & 0xFF);
    return file;
}

} // namespace

QString TestFNNotificationArchive::WrittenFile(const QString &name, const QByteArray &content)
{
    const QString fileName = FDir.filePath(name);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(fileName));
    return fileName;
}

void TestFNNotificationArchive::writesTheArchiveFile_data()
{
    QTest::addColumn<QString>("progName");
    QTest::addColumn<QString>("rnm");
    QTest::addColumn<QString>("fnSerial");
    QTest::addColumn<quint32>("ffdVersion");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<QByteArray>>("notifications");
    QTest::addColumn<QByteArray>("expected");

    // The header numbers are first 7, last 7, count 1. The record is C9 00, then the length 14 00
    // (20 bytes), then the 20 bytes unchanged.
    QTest::newRow("one notification")
        << "ONDREL: Morvex 1.2.3.4" << "0000000001012345" << "9999078900012345" << quint32(4) << QList<int>{7}
        << QList<QByteArray>{Bytes("01023280101112131415161718191A1B1C1D1E1F")}
        << WithFileCrc(Title + "ONDREL: Morvex 1.2.3.4" + QByteArray(234, ' ') + "0000000001012345    "
                       + "9999078900012345" + Bytes("04" "07000000" "07000000" "01000000" "00000000")
                       + Bytes("C9001400" "01023280101112131415161718191A1B1C1D1E1F"));

    // "Тест " in code page 866, then "x" up to the field's 256 bytes.
    QTest::newRow("fields cut, first and last in list order")
        << "Тест " + QString(300, u'x') << "123456789012345678901" << "12345" << quint32(0x104) << QList<int>{9, 3}
        << QList<QByteArray>{Bytes("AABB82F20001020304"), Bytes("01003E2E")}
        << WithFileCrc(Title + Bytes("92A5E1E220") + QByteArray(251, 'x') + "12345678901234567890"
                       + "12345           " + Bytes("04" "09000000" "03000000" "02000000" "00000000")
                       + Bytes("C9000900" "AABB82F20001020304") + Bytes("C9000400" "01003E2E"));
}

void TestFNNotificationArchive::writesTheArchiveFile()
{
    QFETCH(QString, progName);
    QFETCH(QString, rnm);
    QFETCH(QString, fnSerial);
    QFETCH(quint32, ffdVersion);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<QByteArray>, notifications);
    QFETCH(QByteArray, expected);
    QVERIFY(FDir.isValid());

    // Notifications are added in row order, so the header's first and last numbers follow that
    // order.
    TFNNotificationArchive archive(progName, rnm, fnSerial, ffdVersion);
    for (qsizetype i = 0; i < numbers.size(); ++i)
        archive.Add(numbers[i], notifications[i]);
    // Written over an older file, which it replaces.
    const QString fileName = WrittenFile(QStringLiteral("archive.crpt2"), "older");
    archive.SaveToFile(fileName);

    // Comparing hex with spaces makes a failure show which byte differs; 1 << 20 is a 1 MiB read
    // limit, far above these files.
    QCOMPARE(ReadFileData(fileName, 1 << 20).toHex(' '), expected.toHex(' '));
}

void TestFNNotificationArchive::addRefuses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("kept");
    // The check sum of these bytes is 80 32, not 00 00; the notification stays, the archive is abandoned.
    QTest::newRow("check sum differs") << Bytes("01020000101112131415161718191A1B1C1D1E1F")
                                       << "Notification 12: Invalid CRC" << 1;
    // Three bytes are too few for a check sum, so the notification is refused and the list stays
    // empty.
    QTest::newRow("too short to carry a check sum") << Bytes("010203") << "Notification 12: Invalid CRC" << 0;
    // 65536 bytes is one past the 65535 that a two-byte length field can hold.
    QTest::newRow("longer than the length field") << QByteArray(65536, '\0') << "Notification 12: data too long" << 0;
}

void TestFNNotificationArchive::addRefuses()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    QFETCH(int, kept);
    // Empty header strings and version 4 are enough here, since only Add is exercised.
    TFNNotificationArchive archive(QString(), QString(), QString(), 4);
    try {
        archive.Add(12, data);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.Message, error);
    }
    // Counts what Add left in the list whichever way it failed: one for the bad check sum, none
    // otherwise.
    QCOMPARE(archive.Notifications().GetCount(), kept);
}

void TestFNNotificationArchive::emptyListWritesNothing()
{
    QVERIFY(FDir.isValid());
    const QString fileName = WrittenFile(QStringLiteral("kept.crpt2"), "older");
    // A const archive shows that SaveToFile can be called on one.
    const TFNNotificationArchive archive(QString(), QString(), QString(), 4);
    try {
        archive.SaveToFile(fileName);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.Message, QStringLiteral("Нет ни одного уведомления"));
    }
    // The refusal comes before the file is touched, so the older content is still there.
    QCOMPARE(ReadFileData(fileName, 1 << 20), QByteArray("older"));
}

void TestFNNotificationArchive::unwritablePathRaisesNamingIt()
{
    QVERIFY(FDir.isValid());
    // The folder missing does not exist, so the file cannot be opened for writing.
    const QString fileName = FDir.filePath(QStringLiteral("missing/archive.crpt2"));
    TFNNotificationArchive archive(QString(), QString(), QString(), 4);
    // One valid notification, so the failure comes from the path and not from an empty list.
    archive.Add(3, Bytes("01003E2E"));
    try {
        archive.SaveToFile(fileName);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.Message, "Ошибка записи файла: " + fileName);
    }
    // A failed write leaves no file, not even an empty one.
    QVERIFY(!QFile::exists(fileName));
}

REGISTER_TEST(TestFNNotificationArchive)
#include "tst_untFNNotificationArchive.moc"
