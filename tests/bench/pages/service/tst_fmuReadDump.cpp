/*
 * Drives the page "Дамп" from the service page groups through a page harness running against the
 * emulator. Each test builds a TDumpPage, picks a unit in cbDeviceCode by its caption and presses
 * buttons by caption. It then compares the harness record of property sets and method calls with
 * what is expected, along with field texts, message boxes and the page's Dump() image. A whole
 * read runs on a worker, so a test waits for Running() to fall with QTRY_VERIFY before it checks
 * anything. cleanup resets the modal runner and timed exchanges after every test and every data
 * row, so neither carries into the next.
 */
#include "DriverHold.h"
#include "Emulator.h"
#include "EmulatorScript.h"
#include "MemoryDump.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "fmuDump.h"
#include "fmuReadDump.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These are the unit and button captions as the page shows them. The two leading hex digits of a
// unit caption are its device code, so "03h" gives 3 and "06h" gives 6.
const QString Clock = QStringLiteral("03h Часы");
const QString ProgramMemory = QStringLiteral("06h Память программ");
const QString LoadCaption = QStringLiteral("Закачать данные");

// Dereferences what DumpImage returns for the model's profile and device code, giving the full
// image that a page's Dump() is compared with.
QByteArray Image(const QString &model, int device)
{
    return *DumpImage(ModelProfile(model), device);
}

// Answers the next modal dialog by choosing `path`, then cancels again.
QByteArray FileData(const QString &path)
{
    // Reads the whole file, or returns the marker bytes "(unreadable)" when it cannot be opened,
    // so a file never written does not compare as empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Opens the page named "Дамп". Visible looks up a child widget by object name and reports it shown
// when it is not hidden, so the named child must exist.
struct TDumpPage : TPageHarness
{
    TDumpPage() : TPageHarness(ServicePageGroups(), QStringLiteral("Дамп")) {}
    TfmReadDump *Dump() const { return PageAs<TfmReadDump>(); }
    bool Visible(const char *name) const { return !Page()->findChild<QWidget *>(QLatin1String(name))->isHidden(); }
};

} // namespace

// The page "Дамп": the dump read block by block by hand, or whole on a worker; stopped, failed,
// viewed and saved.
class TestReadDumpPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so a dialog script or timed exchanges set
    // by one test never reach the next.
    void cleanup()
    {
        SetModalRunner({});
        Emulator().SetTimedExchanges(false);
    }

    void blockByBlock();
    void wholeRead_data();
    void wholeRead();
    void stopWaitsForTheWorkerAndARestartReadsAnew();
    void refusedRequestLeavesThePageIdle();
    void viewerAndPageSaveTheSameFile();
    void destroyingThePageMidReadEndsIt();
};

void TestReadDumpPage::blockByBlock()
{
    TDumpPage h;
    h.SetText(QStringLiteral("cbDeviceCode"), Clock);
    // The device code is taken from the caption's hex prefix, so "03h" sets DeviceCode 3. A
    // request that answers 0 fills in the block count, which is 3 for this unit.
    QVERIFY(h.Press(QStringLiteral("Запрос дампа")));
    QCOMPARE(h.Record(), QStringList({"set DeviceCode := 3", "call DampRequest = 0"}));
    QCOMPARE(h.Text(QStringLiteral("edtBlockCount")), QStringLiteral("3"));
    QVERIFY(h.Press(QStringLiteral("Получить данные")));
    QCOMPARE(h.Text(QStringLiteral("edtBlockNumber")), QStringLiteral("0"));
    // Block 0 holds 32 bytes, shown as two rows of 16 hex pairs.
    QCOMPARE(h.MemoText(), QStringLiteral("21 5B 49 26 78 98 5D 3D 67 EA 1B 48 A8 F1 B2 24 \n"
                                          "03 80 31 7D B3 46 84 1A A8 F5 41 8C 05 EF 2F 6F "));
    QVERIFY(h.Press(QStringLiteral("Прервать выдачу данных")));
    QCOMPARE(h.Calls(), QStringList({"InterruptDataStream = 0"}));
    // Out of sequence now: the number and the block are cleared.
    QVERIFY(h.Press(QStringLiteral("Получить данные")));
    QCOMPARE(h.Calls(), QStringList({"GetData = 88"}));
    QCOMPARE(h.Text(QStringLiteral("edtBlockNumber")), QString());
    QCOMPARE(h.MemoText(), QString());
    // The driver refuses this unit with 51. The block count left over from the clock is cleared
    // rather than kept.
    h.SetText(QStringLiteral("cbDeviceCode"), QStringLiteral("01h Накопитель ФП1"));
    QVERIFY(h.Press(QStringLiteral("Запрос дампа")));
    QCOMPARE(h.Calls(), QStringList({"DampRequest = 51"}));
    QCOMPARE(h.Text(QStringLiteral("edtBlockCount")), QString());
    // Failed calls raise no error box and leave the buttons enabled.
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestReadDumpPage::wholeRead_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<int>>("getData");  // scripted results of GetData
    QTest::addColumn<QStringList>("methods");
    QTest::addColumn<int>("kept");            // bytes of the image read
    QTest::addColumn<QStringList>("warnings");
    // For fs-net the clock has 3 blocks of 32 bytes, so 96 bytes are kept and the stream is
    // interrupted after the last block. A unit with no blocks goes straight from the request to
    // the interrupt.
    QTest::newRow("3 blocks") << "fs-net" << Clock << QList<int>{}
                              << QStringList{"DampRequest", "GetData", "GetData", "GetData", "InterruptDataStream"}
                              << 96 << QStringList{};
    QTest::newRow("0 blocks") << "fm" << "00h Стационарная проверка ФП" << QList<int>{}
                              << QStringList{"DampRequest", "InterruptDataStream"} << 0 << QStringList{};
    // Queued GetData codes are used in order. Block 1 answers 0 and block 2 answers 165, so only
    // 32 bytes are kept, no interrupt follows and one warning is shown.
    QTest::newRow("failure at block 2")
        << "fs-net" << Clock << QList<int>{0, 165} << QStringList{"DampRequest", "GetData", "GetData"} << 32
        << QStringList{QStringLiteral("Ошибка 165: Неизвестная ошибка\\n\\r")};
}

void TestReadDumpPage::wholeRead()
{
    QFETCH(QString, model);
    QFETCH(QString, unit);
    QFETCH(QList<int>, getData);
    QFETCH(QStringList, methods);
    QFETCH(int, kept);
    QFETCH(QStringList, warnings);
    TDumpPage h;
    // The model is reset before codes are queued, so the script and the read both run against this
    // row's model.
    Emulator().Reset(ModelProfile(model));
    h.Script().QueueCodes(TTarvinMethod::GetData, getData);
    h.SetText(QStringLiteral("cbDeviceCode"), unit);
    QVERIFY(h.Press(LoadCaption));
    // Once pressed, the load runs on a worker: Running() is already true, the progress bar shows,
    // the load button is disabled and the stop button enabled.
    QVERIFY(h.Dump()->Running());
    QVERIFY(h.Visible("ProgressBar"));
    QVERIFY(!h.Button(LoadCaption)->isEnabled());
    QVERIFY(h.Button(QStringLiteral("Прервать"))->isEnabled());
    QTRY_VERIFY(!h.Dump()->Running());
    QCOMPARE(Methods(h), methods);
    // The device code is parsed from the unit's first two characters as hex, so "00h" gives 0 and
    // "03h" gives 3. The page's image must equal the first `kept` bytes of the emulator's image.
    QCOMPARE(h.Dump()->Dump(), Image(model, unit.left(2).toInt(nullptr, 16)).left(kept));
    // Warnings arrive prefixed with the application title and ": ", so each expected text gets the
    // same prefix.
    for (QString &warning : warnings)
        warning.prepend(ApplicationTitle() + QStringLiteral(": "));
    QCOMPARE(h.Boxes().Warnings, warnings);
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(!h.Visible("ProgressBar"));
    QVERIFY(!h.Visible("lblCount"));
    // Once the worker has ended, the driver hold has been released.
    QVERIFY(!DriverHold().Held());
}

// "Прервать" only asks: until the worker's end step nothing else starts, and the image is left alone.
void TestReadDumpPage::stopWaitsForTheWorkerAndARestartReadsAnew()
{
    TDumpPage h;
    // Timed exchanges let the stop arrive while blocks are still being read.
    Emulator().SetTimedExchanges(true);
    h.SetText(QStringLiteral("cbDeviceCode"), ProgramMemory);
    QVERIFY(h.Press(LoadCaption));
    // click() is used rather than Press, and Running() is checked at once: while the worker winds
    // down, every listed button, the stop button included, stays disabled.
    h.Button(QStringLiteral("Прервать"))->click();
    QVERIFY(h.Dump()->Running());
    for (const char *caption : {"Закачать данные", "Прервать", "Посмотреть...", "Сохранить", "Запрос дампа"})
        QVERIFY2(!h.Button(QString::fromUtf8(caption))->isEnabled(), caption);
    QTRY_VERIFY(!h.Dump()->Running());
    const QByteArray image = Image(QStringLiteral("fs-net"), 6);
    const QByteArray stopped = h.Dump()->Dump();
    // The stopped image is a strict prefix of the full one.
    QVERIFY(stopped.size() < image.size());
    QCOMPARE(stopped, image.left(stopped.size()));
    QCOMPARE(Methods(h).last(), QStringLiteral("InterruptDataStream"));
    QVERIFY(h.Boxes().Warnings.isEmpty());

    // The second load starts from empty, so its image is the whole one and is not appended to the
    // stopped part.
    Emulator().SetTimedExchanges(false);
    QVERIFY(h.Press(LoadCaption));
    QTRY_VERIFY(!h.Dump()->Running());
    QCOMPARE(h.Dump()->Dump(), image);
    // The progress bar counts 32-byte blocks, so its last value is the image size divided by 32.
    QCOMPARE(h.Page()->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->value(), image.size() / 32);
}

void TestReadDumpPage::refusedRequestLeavesThePageIdle()
{
    TDumpPage h;
    h.SetText(QStringLiteral("cbDeviceCode"), QStringLiteral("86h Память программ КЯ"));
    QVERIFY(h.Press(LoadCaption));
    // 86h is recorded as 134. DampRequest answers 51, so no worker starts.
    QCOMPARE(h.Record(), QStringList({"set DeviceCode := 134", "call DampRequest = 51"}));
    QVERIFY(!h.Dump()->Running());
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(!h.Visible("ProgressBar"));
    QVERIFY(h.Boxes().Errors.isEmpty() && h.Boxes().Warnings.isEmpty());
}

// The viewer gets the image and the unit the driver names; its save and the page's write one file.
void TestReadDumpPage::viewerAndPageSaveTheSameFile()
{
    TDumpPage h;
    h.SetText(QStringLiteral("cbDeviceCode"), Clock);
    QVERIFY(h.Press(LoadCaption));
    QTRY_VERIFY(!h.Dump()->Running());
    QTemporaryDir dir;
    const QString fromPage = dir.filePath(QStringLiteral("page.bin"));
    const QString fromViewer = dir.filePath(QStringLiteral("viewer.bin"));
    // Readies the next file dialog to pick page.bin for the page's own save.
    ChooseFile(fromPage);
    QVERIFY(h.Press(QStringLiteral("Сохранить")));

    TDeviceRec device;
    int rows = 0;
    // This runner handles every modal dialog. Any dialog other than the viewer is rejected. For
    // the viewer it records the device and the grid's row count, readies viewer.bin, clicks the
    // viewer's save, and then closes the viewer as rejected.
    SetModalRunner([&](QDialog *dialog) {
        auto *viewer = qobject_cast<TfmDump *>(dialog);
        if (!viewer)
            return int(QDialog::Rejected);
        device = viewer->Device();
        rows = viewer->findChild<QTableView *>(QStringLiteral("Grid"))->model()->rowCount();
        ChooseFile(fromViewer);
        viewer->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        return int(QDialog::Rejected);
    });
    QVERIFY(h.Press(QStringLiteral("Посмотреть...")));
    QCOMPARE(device.Code, 3);
    QCOMPARE(device.Description, QStringLiteral("Часы"));
    // The 96-byte clock image fills 6 rows, which is 16 bytes per row.
    QCOMPARE(rows, 6);
    QCOMPARE(FileData(fromPage), Image(QStringLiteral("fs-net"), 3));
    // Both saves write the same bytes, and the page's file equals the emulator's clock image.
    QCOMPARE(FileData(fromViewer), FileData(fromPage));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// Freeing a reading page stops its worker and waits for it: nothing of it runs afterwards.
void TestReadDumpPage::destroyingThePageMidReadEndsIt()
{
    auto h = std::make_unique<TDumpPage>();
    Emulator().SetTimedExchanges(true);
    h->SetText(QStringLiteral("cbDeviceCode"), ProgramMemory);
    QVERIFY(h->Press(LoadCaption));
    // Waits until at least one GetData has been made, so the page is freed in the middle of a
    // read.
    QTRY_VERIFY(Methods(*h).contains(QStringLiteral("GetData")));
    h.reset();
    QVERIFY(!DriverHold().Held());
    // The record count taken right after destruction must not grow over a 30 ms wait, so no worker
    // call arrives once the page is gone.
    const qsizetype calls = Emulator().Recorder().Records().size();
    QTest::qWait(30);
    QCOMPARE(Emulator().Recorder().Records().size(), calls);
}

REGISTER_TEST(TestReadDumpPage)
#include "tst_fmuReadDump.moc"
