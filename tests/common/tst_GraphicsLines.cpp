/*
 * Tests the picture side of the register's graphics. TLinePacker packs image rows into bytes,
 * leftmost pixel in bit 0, singly or in blocks that report the last row. MonochromeImage blackens
 * pixels darker than the mean squared brightness. MonochromeImage2 blackens pixels darker than
 * their neighbours and leaves border pixels white. ReadPictureFile and ReadPicture refuse bad
 * pictures with a message naming the file and the reason. Local helpers build solid pictures, show
 * results as '#' and '.' rows, and write bitmap headers that claim a size with no pixels behind
 * them.
 */
#include "Exceptions.h"
#include "GraphicsLines.h"
#include "PictureFile.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

QImage Picture(int width, int height, QRgb fill)
{
    // ARGB32 keeps alpha, so a transparent pixel can be told from an opaque one.
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(fill);
    return picture;
}

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// The dots of a converted picture as rows of '#' (black) and '.'.
QStringList Dots(const QImage &picture)
{
    QStringList rows;
    for (int y = 0; y < picture.height(); ++y) {
        QString row;
        for (int x = 0; x < picture.width(); ++x)
            row += (picture.pixel(x, y) & 0xFFFFFF) == 0 ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

// A bitmap file header and info header claiming that size, with no pixels after them.
QByteArray BmpHeader(int width, int height)
{
    // 54 bytes hold a 14-byte file header and a 40-byte info header.
    QByteArray data(54, '\0');
    data[0] = 'B';
    data[1] = 'M';
    // The claimed file size assumes 3 bytes a pixel and no row padding.
    qToLittleEndian<quint32>(54 + quint32(width) * 3 * quint32(height), data.data() + 2);
    qToLittleEndian<quint32>(54, data.data() + 10);
    qToLittleEndian<quint32>(40, data.data() + 14);
    qToLittleEndian<qint32>(width, data.data() + 18);
    qToLittleEndian<qint32>(height, data.data() + 22);
    qToLittleEndian<quint16>(1, data.data() + 26);
    // One plane at 24 bits a pixel is an uncompressed BMP layout.
    qToLittleEndian<quint16>(24, data.data() + 28);
    return data;
}

} // namespace

// Pictures as the register's graphics take them: rows packed, the two conversions, and files read.
class TestGraphicsLines : public QObject
{
    Q_OBJECT

private slots:
    void rowsPackOnlyExactBlackLeftmostInBitZero_data();
    void rowsPackOnlyExactBlackLeftmostInBitZero();
    void blocksStopAtTheLastRow();
    void thresholdLeavesThePixelEqualToTheMeanWhite_data();
    void thresholdLeavesThePixelEqualToTheMeanWhite();
    void neighbourhoodBlackensOnlyWhatIsDarkerThanAround_data();
    void neighbourhoodBlackensOnlyWhatIsDarkerThanAround();
    void conversionsReportTheirScaleAndPackBack();
    void emptyPictureHasNoMean();
    void badPictureFilesAreRefusedByName_data();
    void badPictureFilesAreRefusedByName();
    void pictureInMemoryReadsAsFromItsFile();
};

void TestGraphicsLines::rowsPackOnlyExactBlackLeftmostInBitZero_data()
{
    QTest::addColumn<int>("bufferType");
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<QByteArray>("row0");
    // Buffer type 0 gives 40-byte rows and type 1 gives 64-byte rows. Fitted trims a 10-dot row to
    // two bytes.
    QTest::newRow("extended: 40 bytes") << 0 << false << QByteArray("\x01\x02", 2) + QByteArray(38, '\0');
    QTest::newRow("512: 64 bytes") << 1 << false << QByteArray("\x01\x02", 2) + QByteArray(62, '\0');
    // x 0 sets bit 0 of byte 0 (0x01). The transparent black at x 9 sets bit 1 of byte 1 (0x02).
    // The near-black at x 1 sets nothing.
    QTest::newRow("fitted to 10 dots: 2 bytes") << 1 << true << QByteArray("\x01\x02", 2);
}

// Black at x 0, a near-black 0x010101 at x 1, a transparent black at x 9: alpha is no colour.
void TestGraphicsLines::rowsPackOnlyExactBlackLeftmostInBitZero()
{
    QFETCH(int, bufferType);
    QFETCH(bool, fitted);
    QFETCH(QByteArray, row0);
    QImage picture = Picture(10, 3, White);
    picture.setPixel(0, 0, Black);
    picture.setPixel(1, 0, qRgb(1, 1, 1));
    picture.setPixel(9, 0, qRgba(0, 0, 0, 0));
    const TLinePacker packer(picture);
    QCOMPARE(packer.GetLineData(0, bufferType, fitted), row0);
    // An all-white row packs to zeros at the same length as the row above.
    QCOMPARE(packer.GetLineData(2, bufferType, fitted), QByteArray(row0.size(), '\0'));
}

void TestGraphicsLines::blocksStopAtTheLastRow()
{
    QImage picture = Picture(8, 5, White);
    picture.setPixel(7, 4, Black);
    const TLinePacker packer(picture);
    // Asking for rows 0–2 of five gives three rows that do not reach the end.
    const TLinePacker::TBlock middle = packer.GetBlockData(0, 3, 0, true);
    QCOMPARE(middle.Rows, 3);
    QVERIFY(!middle.ReachedLast);
    // Asking for three rows from row 3 gives only rows 3 and 4. Fitted to 8 dots each is one byte,
    // and x 7 of row 4 is bit 7: 0x00 then 0x80.
    const TLinePacker::TBlock last = packer.GetBlockData(3, 3, 0, true);
    QCOMPARE(last.Rows, 2);
    QVERIFY(last.ReachedLast);
    QCOMPARE(last.Data, QByteArray("\x00\x80", 2));
}

void TestGraphicsLines::thresholdLeavesThePixelEqualToTheMeanWhite_data()
{
    QTest::addColumn<QList<QRgb>>("pixels");
    QTest::addColumn<QString>("dots");
    // Squared brightness 0, 10000 and 20000: the mean is the middle one.
    QTest::newRow("equal to the mean") << QList<QRgb>{Black, qRgb(100, 0, 0), qRgb(100, 100, 0)} << "#..";
    // Every pixel equals the mean, so none is below it and all stay white.
    QTest::newRow("uniform grey") << QList<QRgb>{qRgb(90, 90, 90), qRgb(90, 90, 90), qRgb(90, 90, 90)} << "...";
    QTest::newRow("black and white") << QList<QRgb>{Black, White, Black} << "#.#";
}

void TestGraphicsLines::thresholdLeavesThePixelEqualToTheMeanWhite()
{
    QFETCH(QList<QRgb>, pixels);
    QFETCH(QString, dots);
    QImage picture = Picture(int(pixels.size()), 1, White);
    for (int x = 0; x < pixels.size(); ++x)
        picture.setPixel(x, 0, pixels[x]);
    QCOMPARE(Dots(MonochromeImage(picture)), QStringList{dots});
}

void TestGraphicsLines::neighbourhoodBlackensOnlyWhatIsDarkerThanAround_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("dark");
    QTest::addColumn<QStringList>("dots");
    QTest::newRow("dark centre") << QSize(5, 5) << QPoint(2, 2)
                                 << QStringList{".....", ".....", "..#..", ".....", "....."};
    // A pixel on the edge has no full neighbourhood, so it stays white however dark it is.
    QTest::newRow("dark border pixel") << QSize(5, 5) << QPoint(0, 2)
                                       << QStringList{".....", ".....", ".....", ".....", "....."};
    // Every pixel of a 2×2 picture is on the border, so nothing can turn black.
    QTest::newRow("2x2: all border") << QSize(2, 2) << QPoint(1, 1) << QStringList{"..", ".."};
}

void TestGraphicsLines::neighbourhoodBlackensOnlyWhatIsDarkerThanAround()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, dark);
    QFETCH(QStringList, dots);
    // The dark pixel at 50 sits among neighbours at 200.
    QImage picture = Picture(size.width(), size.height(), qRgb(200, 200, 200));
    picture.setPixel(dark, qRgb(50, 50, 50));
    QCOMPARE(Dots(MonochromeImage2(picture)), dots);
}

// One bit a pixel, read back by the packer as it was decided; progress ends at the width, or at twice
// the width for the two passes.
void TestGraphicsLines::conversionsReportTheirScaleAndPackBack()
{
    QImage picture = Picture(9, 4, White);
    // In a row nine wide, fitted to two bytes, x 3 is bit 3 of byte 0 (0x08) and x 8 is bit 0 of
    // byte 1 (0x01).
    picture.setPixel(3, 1, Black);
    picture.setPixel(8, 2, Black);
    QPoint last;
    const auto progress = [&last](int position, int maximum) { last = {position, maximum}; };
    const QImage threshold = MonochromeImage(picture, progress);
    QCOMPARE(threshold.format(), QImage::Format_Mono);
    QCOMPARE(last, QPoint(9, 9));
    const TLinePacker packer(threshold);
    // Fitted wins over buffer type 0, so the rows come out two bytes long instead of 40.
    QCOMPARE(packer.GetLineData(1, 0, true), QByteArray("\x08\x00", 2));
    QCOMPARE(packer.GetLineData(2, 0, true), QByteArray("\x00\x01", 2));
    QCOMPARE(MonochromeImage2(picture, progress).format(), QImage::Format_Mono);
    // The second conversion reports two passes over nine columns, ending at 18 of 18.
    QCOMPARE(last, QPoint(18, 18));
}

void TestGraphicsLines::emptyPictureHasNoMean()
{
    // A null picture gives a mean of 0.0, a null result, and a packer with no rows.
    QCOMPARE(GetAvColor(QImage()), 0.0);
    QVERIFY(MonochromeImage(QImage()).isNull());
    QCOMPARE(TLinePacker(QImage()).GetBlockData(0, 10, 0).Rows, 0);
}

void TestGraphicsLines::badPictureFilesAreRefusedByName_data()
{
    // A null array means the file is not created, while QByteArray("") writes an empty file.
    QTest::addColumn<QByteArray>("content");  // none: the file is not there
    QTest::addColumn<QString>("reason");
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        // A 24-bit 40×40 BMP, whose first half serves as the truncated file.
        Picture(40, 40, Black).convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    }
    QTest::newRow("missing") << QByteArray() << "файл не найден";
    QTest::newRow("empty") << QByteArray("") << "файл пуст";
    QTest::newRow("text named .bmp") << QByteArray("Hello, printer") << "это не изображение";
    // Qt's reader gives no size for it at all: refused before anything is allocated all the same.
    QTest::newRow("60000x60000 header") << BmpHeader(60000, 60000) << "это не изображение";
    // This header is read, and the size it claims is refused and quoted in the message.
    QTest::newRow("20000x10 header") << BmpHeader(20000, 10) << "изображение слишком велико (20000x10)";
    QTest::newRow("truncated") << whole.left(whole.size() / 2) << "файл обрезан";
    // The header names a frame of 1x1 on a screen of 1x30000, which is the picture decoded.
    QTest::newRow("GIF screen past its frame")
        << QByteArray::fromHex("474946383961010030758000 00ffffff000000 21f90401000000 00 2c000000000100010000 020244 01003b")
        << "изображение слишком велико (1x30000)";
}

void TestGraphicsLines::badPictureFilesAreRefusedByName()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("logo.bmp"));
    // isNull rather than isEmpty, so the "empty" row still creates a zero-length file.
    if (!content.isNull()) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    try {
        ReadPictureFile(fileName);
        QFAIL("read");
    } catch (const Exception &error) {
        QVERIFY2(error.Message.startsWith(QStringLiteral("Ошибка чтения файла \"") + fileName + QStringLiteral("\": ")),
                 qPrintable(error.Message));
        QVERIFY2(error.Message.endsWith(reason), qPrintable(error.Message));
    }
    // The missing and empty rows have no bytes to feed a buffer, so they end here.
    if (content.isEmpty())
        return;
    // The same bytes in memory, for the same reason under the name given.
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    try {
        // The name passed in takes the place of a file name in the message.
        ReadPicture(buffer, QStringLiteral("logo.bmp"));
        QFAIL("read");
    } catch (const Exception &error) {
        QVERIFY2(error.Message.startsWith(QStringLiteral("Ошибка чтения файла \"logo.bmp\": ")), qPrintable(error.Message));
        QVERIFY2(error.Message.endsWith(reason), qPrintable(error.Message));
    }
}

void TestGraphicsLines::pictureInMemoryReadsAsFromItsFile()
{
    QImage picture = Picture(30, 20, White);
    // x % 20 wraps at row 20, so every one of the 30 columns gets one black dot.
    for (int x = 0; x < 30; ++x)
        picture.setPixel(x, x % 20, Black);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
    }
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("logo.bmp"));
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QImage fromMemory = ReadPicture(buffer, fileName);
    // Both read paths must decode the same bytes to the same image.
    QCOMPARE(fromMemory, ReadPictureFile(fileName));
    // Compared by dots rather than as images, so only the black and white pattern has to survive
    // the save and read.
    QCOMPARE(Dots(fromMemory), Dots(picture));
}

REGISTER_TEST(TestGraphicsLines)
#include "tst_GraphicsLines.moc"
