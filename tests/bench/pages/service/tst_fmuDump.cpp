/*
 * Checks the hex dump viewer. TDumpModel lays an image out as rows of a six-digit hex offset
 * followed by sixteen byte cells, and fetches long images in batches. TfmDump shows that model in
 * its "Grid" table and has buttons that compare the image with a chosen file or save it. Images
 * come from Bytes, whose values are known, so every expected cell can be written out. ChooseFile
 * is called before each click to answer the file dialog the button opens, and cleanup resets the
 * modal runner after every test.
 */
#include "ApplicationFont.h"
#include "DumpModel.h"
#include "FakeMessageBoxes.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "TestRegistry.h"
#include "fmuDump.h"

#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A row's cells joined by "|", as the grid shows them.
QString RowText(const TDumpModel &model, int row)
{
    // Reads every column through data() with the default display role. Column 0 gives the offset,
    // and cells past the image's end give empty strings, which leave bars side by side.
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.data(model.index(row, column)).toString();
    return cells.join(u'|');
}

// Byte i is 0xF0 + i cut to a char, so bytes 0 to 15 run F0 to FF and byte 16 wraps to 00 (byte 17
// to 01). The grid rows and the reference cases below rely on that wrap.
QByteArray Bytes(int size)
{
    QByteArray data(size, 0);
    for (int i = 0; i < size; ++i)
        data[i] = char(0xF0 + i);
    return data;
}

// Answers the next modal dialog by choosing `path`, then cancels again.
} // namespace

// The dump viewer: the grid's rows, the comparison with a reference file and the save.
class TestDumpViewer : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetModalRunner({}); }

    // An empty image still gives one row, offset 000000 with sixteen empty cells. A seventeenth
    // byte opens a second row at offset 000010, which is 16 in hex.
    void gridRows_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("empty") << 0 << QStringList{"000000||||||||||||||||"};
        QTest::newRow("16 bytes") << 16
                                  << QStringList{"000000|F0|F1|F2|F3|F4|F5|F6|F7|F8|F9|FA|FB|FC|FD|FE|FF"};
        QTest::newRow("17 bytes") << 17
                                  << QStringList{"000000|F0|F1|F2|F3|F4|F5|F6|F7|F8|F9|FA|FB|FC|FD|FE|FF",
                                                 "000010|00|||||||||||||||"};
    }
    void gridRows()
    {
        QFETCH(int, size);
        QFETCH(QStringList, rows);
        const TDumpModel model(Bytes(size));
        // There are seventeen columns: the offset, then one per byte. There is no heading over the
        // offset, then 00 to 0F over the byte columns, one for each position within a row.
        QCOMPARE(model.columnCount(), 17);
        QCOMPARE(model.rowCount(), rows.size());
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(RowText(model, row), rows[row]);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("00"));
        QCOMPARE(model.headerData(16, Qt::Horizontal).toString(), QStringLiteral("0F"));
    }

    // Under the application's font and a wider one, every cell and heading shows its text whole.
    void cellsShowTheirTextsWhole_data() { AddFontRows(); }
    void cellsShowTheirTextsWhole()
    {
        QFETCH(double, scale);
        const TApplicationFont font(scale);
        {
            // Bytes(16384) fills 1024 rows of 16 bytes, so every column holds text to measure.
            TfmDump viewer(nullptr, Bytes(1024 * 16), {});
            // The view's own measure of what a column's cells need (protected in the table view).
            const QAbstractItemView *grid = viewer.findChild<QTableView *>(QStringLiteral("Grid"));
            const QHeaderView *header = static_cast<const QTableView *>(grid)->horizontalHeader();
            viewer.show();
            // Sizes are compared only after the window is exposed, once the header has laid out
            // its sections.
            QVERIFY(QTest::qWaitForWindowExposed(&viewer));
            // Each section must be at least as wide as the view's hint for its cells and the
            // header's hint for its heading, so that neither is cut.
            for (int column = 0; column < 17; ++column)
                QVERIFY2(header->sectionSize(column) >= grid->sizeHintForColumn(column)
                             && header->sectionSize(column) >= header->sectionSizeHint(column),
                         qPrintable(QStringLiteral("column %1: %2 of %3, heading %4").arg(column).arg(header->sectionSize(column))
                                        .arg(grid->sizeHintForColumn(column)).arg(header->sectionSizeHint(column))));
            // Row 0's height must fit what its contents ask for.
            QVERIFY(grid->sizeHintForRow(0) <= static_cast<const QTableView *>(grid)->rowHeight(0));
        }
    }

    // A large image's rows come a batch at a time, as the view scrolls to its end.
    void rowsOfALargeImageComeInBatches()
    {
        // 16 * 1024 + 17 = 16401 bytes: 1025 full rows plus one byte, 1026 rows in all, of which
        // the first batch holds 1024.
        TDumpModel model(Bytes(1024 * 16 + 17));
        QCOMPARE(model.rowCount(), 1024);
        QVERIFY(model.canFetchMore({}));
        model.fetchMore({});
        // One fetchMore brings the two remaining rows, after which nothing is left to fetch.
        QCOMPARE(model.rowCount(), 1026);
        QVERIFY(!model.canFetchMore({}));
        // Row 1025 starts at 1025 * 16 = 16400 = 0x4010, and its only byte is (0xF0 + 16400) mod
        // 256 = 00.
        QCOMPARE(RowText(model, 1025), QStringLiteral("004010|00|||||||||||||||"));
    }

    void compareWithReference_data()
    {
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<QString>("message");
        const QString same = QStringLiteral("Прошивка совпадает с эталонной.");
        const QString differs = QStringLiteral("Прошивка не совпадает с эталонной.");
        // The image is Bytes(17): F0 to FF then 00. Bytes(18) adds a byte 01. Bytes(16) plus 01
        // differs from the image only in its last byte, 01 against 00.
        QTest::newRow("equal") << Bytes(17) << same;
        QTest::newRow("shorter") << Bytes(16) << differs;
        QTest::newRow("a byte longer") << Bytes(18) << differs;
        QTest::newRow("empty") << QByteArray() << differs;
        QTest::newRow("last byte differs") << Bytes(16) + '\x01' << differs;
    }
    void compareWithReference()
    {
        QFETCH(QByteArray, reference);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("reference.bin"));
        QFile file(path);
        // The whole reference must reach the file. An empty reference leaves an empty file, which
        // still compares as different.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(reference) == reference.size());
        file.close();
        TFakeMessageBoxes boxes;
        TfmDump viewer(nullptr, Bytes(17), {6, QStringLiteral("Память программ")});
        ChooseFile(path);
        viewer.findChild<QPushButton *>(QStringLiteral("btnCompare"))->click();
        // Exactly one message box, prefixed with the application title, and no error box.
        QCOMPARE(boxes.Messages, QStringList{ApplicationTitle() + QStringLiteral(": ") + message});
        QVERIFY(boxes.Errors.isEmpty());
    }

    void missingOrFolderReferenceIsAnError()
    {
        QTemporaryDir dir;
        TFakeMessageBoxes boxes;
        TfmDump viewer(nullptr, Bytes(17), {});
        // A path with no file, then the temporary folder itself: each click must raise its own
        // error and no message.
        for (const QString &path : {dir.filePath(QStringLiteral("none.bin")), dir.path()}) {
            ChooseFile(path);
            viewer.findChild<QPushButton *>(QStringLiteral("btnCompare"))->click();
        }
        QCOMPARE(boxes.Errors.size(), 2);
        // The first error names the file that was not found.
        QVERIFY(boxes.Errors[0].contains(QStringLiteral("none.bin")));
        QVERIFY(boxes.Messages.isEmpty());
    }

    void saveWritesTheImage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dump.bin"));
        TFakeMessageBoxes boxes;
        TfmDump viewer(nullptr, Bytes(17), {});
        ChooseFile(path);
        viewer.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved file holds exactly the viewer's seventeen bytes.
        QCOMPARE(file.readAll(), Bytes(17));
        // A file that cannot be written: an error, the file there kept.
        ChooseFile(dir.filePath(QStringLiteral("no folder/dump.bin")));
        viewer.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        // One error in all: the first save raised none, and the second failed because the folder
        // does not exist.
        QCOMPARE(boxes.Errors.size(), 1);
    }
};

REGISTER_TEST(TestDumpViewer)
#include "tst_fmuDump.moc"
