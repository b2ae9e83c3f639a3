/*
 * Drives the page "SD-карта" through the page harness and checks the bytes that each write leaves
 * in the emulator's card, together with the block numbers and results that reached the driver.
 * Write sets up a modal runner that selects a file in the open dialog, presses the button,
 * installs a rejecting runner and then processes pending events, which is what runs the write.
 * Test files come from FileBytes and live in the harness's temporary folder. Blocks filters the
 * record down to BlockNumber sets and LoadBlock calls, so each block appears as its number
 * followed by its result. CardFile reads back what the card holds for a file type.
 */
#include "Emulator.h"
#include "EmulatorScript.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "fmuSDCard.h"
#include "bench/core/untDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString WriteFirmware = QStringLiteral("Загрузить файл прошивки на SD-карту...");
const QString WriteLoader = QStringLiteral("Загрузить файл загрузчика на SD-карту...");

// Bytes that differ block by block, so a block sent twice or out of place shows on the card.
QByteArray FileBytes(int size)
{
    QByteArray data(size, 0);
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7 + i / 128);
    return data;
}

struct TSDCardPage : TPageHarness
{
    TSDCardPage() : TPageHarness(ServicePageGroups(), QStringLiteral("SD-карта")) {}

    // Presses the button, choosing `path` in its open dialog; the write begins once the click has
    // returned, and has ended when this does.
    [[nodiscard]] bool Write(const QString &caption, const QString &path)
    {
        // The runner casts any dialog to a file dialog, so it must only meet the press's open
        // dialog. Accepted makes the page take the selected path.
        SetModalRunner([path](QDialog *dialog) {
            static_cast<QFileDialog *>(dialog)->selectFile(path);
            return int(QDialog::Accepted);
        });
        const bool pressed = Press(caption);
        // Any dialog after the press is rejected. The queued write runs inside processEvents.
        SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
        QCoreApplication::processEvents();
        return pressed;
    }

    QString File(int size, const QString &name = QStringLiteral("file.bin"))
    {
        const QString path = Dir.filePath(name);
        QFile file(path);
        // Aborts the run if the file cannot be written in full, since every later check compares
        // against these bytes.
        if (!file.open(QIODevice::WriteOnly) || file.write(FileBytes(size)) != size)
            qFatal("cannot write the test file");
        return path;
    }

    QLabel *Label(const char *name) const { return Page()->findChild<QLabel *>(QLatin1String(name)); }

    // The block numbers the page wrote, in order, and the method calls: what reached the driver.
    QStringList Blocks() const
    {
        QStringList lines;
        for (const QString &line : Record())
            if (line.startsWith(QLatin1String("set BlockNumber")) || line.startsWith(QLatin1String("call LoadBlock")))
                lines << line.section(u' ', -1);
        return lines;
    }

    // Null when the card holds no file of that type, as the format test checks.
    const TSDCard::TFile *CardFile(int type) const { return Emulator().DefaultRegister()->SDCard().File(type); }

    QTemporaryDir Dir;
};

// "0", "0", "1", "0", ... for `count` blocks sent with result 0.
QStringList SentBlocks(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::number(i) << QStringLiteral("0");
    return lines;
}

} // namespace

// The page "SD-карта": the card formatted, a file written in 128-byte blocks with its closing block
// when its size asks for one, stopped, refused.
class TestSDCardPage : public QObject
{
    Q_OBJECT

private slots:
    void formatSendsFE04();
    void fileIsSentInBlocks_data();
    void fileIsSentInBlocks();
    void blockNumberIsThePagesOwnCount();
    void stopEndsAfterTheCurrentBlock();
    void refusedBlockShowsItsDescription();
    void badFileSendsNothing_data();
    void badFileSendsNothing();
};

void TestSDCardPage::formatSendsFE04()
{
    TSDCardPage h;
    // A firmware file is written first so that the format can be seen to remove it.
    QVERIFY(h.Write(WriteFirmware, h.File(0x78000)));
    QVERIFY(h.CardFile(TfmSDCard::FirmwareFile));
    QVERIFY(h.Press(QStringLiteral("Отформатировать SD-карту")));
    // Formatting is a raw byte exchange with binary conversion switched on, not a call of its own.
    QCOMPARE(h.Record(), QStringList({"set BinaryConversion := 1", "set TransferBytes := \"FE 04 00 00 00 00\"",
                                      "call ExchangeBytes = 0"}));
    QCOMPARE(h.CardFile(TfmSDCard::FirmwareFile), nullptr);
}

void TestSDCardPage::fileIsSentInBlocks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("softVersion");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<bool>("closing");
    QTest::addColumn<QString>("file");
    // 0x78000 is 491520 bytes, which is 3840 blocks of 128. One byte more needs 3841 blocks, plus
    // a closing block numbered 3841. 0x7001 is 28673 bytes: 224 full blocks and one partial block,
    // 225 in all.
    QTest::newRow("firmware of its size") << WriteFirmware << 0x78000 << "3.0" << 3840 << false << "file.bin";
    QTest::newRow("firmware a byte over") << WriteFirmware << 0x78001 << "3.0" << 3841 << true << "file.bin";
    QTest::newRow("loader a byte over") << WriteLoader << 0x7001 << "3.0" << 225 << true << "file.bin";
    // The same loader size with soft version "D.3.2" gets no closing block.
    QTest::newRow("loader a byte over, D.3") << WriteLoader << 0x7001 << "D.3.2" << 225 << false << "file.bin";
    // The open dialog's file as it is named, not with the dialog's ".bin" added.
    QTest::newRow("firmware without an extension") << WriteFirmware << 0x78000 << "3.0" << 3840 << false << "upd_app";
}

void TestSDCardPage::fileIsSentInBlocks()
{
    QFETCH(QString, button);
    QFETCH(int, size);
    QFETCH(QString, softVersion);
    QFETCH(int, blocks);
    QFETCH(bool, closing);
    QFETCH(QString, file);
    TSDCardPage h;
    // The version is set on the emulated register before the press, because the rows' closing
    // block depends on it.
    Emulator().DefaultRegister()->SetSoftVersion(softVersion);
    QVERIFY(h.Write(button, h.File(size, file)));
    QStringList expected = SentBlocks(blocks);
    if (closing)
        expected << QString::number(blocks) << QStringLiteral("0");
    QCOMPARE(h.Blocks(), expected);
    const int type = button == WriteLoader ? TfmSDCard::LoaderFile : TfmSDCard::FirmwareFile;
    QCOMPARE(h.CardFile(type)->Data, FileBytes(size));
    // A complete write ends with the loading label at 100% and the success label shown.
    QCOMPARE(h.Label("lblLoading")->text(), QStringLiteral("Загрузка: 100%"));
    QCOMPARE(h.Label("lblSuccess")->text(), QStringLiteral("Запись прошла успешно"));
    QVERIFY(!h.Label("lblSuccess")->isHidden());
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

// Another page may write BlockNumber between two blocks: the file still arrives whole and in order.
void TestSDCardPage::blockNumberIsThePagesOwnCount()
{
    TSDCardPage h;
    QTimer other;
    // A zero-interval timer fires on each pass of the event loop during the write and sets the
    // shared driver's BlockNumber to 77. For the file to arrive whole, the page has to set its own
    // number before each block.
    QObject::connect(&other, &QTimer::timeout, [] { Driver().BlockNumber = 77; });
    other.start(0);
    QVERIFY(h.Write(WriteFirmware, h.File(0x78001)));
    other.stop();
    // The record shows that the interference reached the driver at least once.
    QVERIFY(h.Record().contains(QStringLiteral("set BlockNumber := 77")));
    QVERIFY(h.CardFile(TfmSDCard::FirmwareFile)->Complete);
    QCOMPARE(h.CardFile(TfmSDCard::FirmwareFile)->Data, FileBytes(0x78001));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestSDCardPage::stopEndsAfterTheCurrentBlock()
{
    TSDCardPage h;
    // One mouse click on "Прервать" as soon as the write has it on.
    QPushButton *stop = h.Page()->findChild<QPushButton *>(QStringLiteral("btnStop"));
    QTimer watch;
    // Polls until the write enables the stop button, and stops polling before clicking so that
    // only one click is sent.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (stop->isEnabled()) {
            watch.stop();
            QTest::mouseClick(stop, Qt::LeftButton);
        }
    });
    watch.start(0);
    QVERIFY(h.Write(WriteFirmware, h.File(0x78001)));
    // A stop is reported as an error box with the cancel text.
    QCOMPARE(h.Boxes().Errors, QStringList{QStringLiteral("Операция отменена")});
    const QStringList blocks = h.Blocks();
    // Fewer than 3841 blocks' worth of lines are sent, at two lines per block, and they form an
    // unbroken run 0, 1, 2 … each with result 0. The stop therefore ends the write after a whole
    // block.
    QVERIFY(blocks.size() < 2 * 3841);
    QCOMPARE(blocks, SentBlocks(blocks.size() / 2));
    QVERIFY(h.Label("lblSuccess")->isHidden());
    QVERIFY(!h.Page()->findChild<QPushButton *>(QStringLiteral("btnStop"))->isEnabled());
    QVERIFY(h.ButtonsEnabled());
}

void TestSDCardPage::refusedBlockShowsItsDescription()
{
    TSDCardPage h;
    // The third LoadBlockOnSDCard answers 51: blocks 0 and 1 succeed, block 2 fails, and nothing
    // after it is sent.
    h.Script().QueueCodes(TTarvinMethod::LoadBlockOnSDCard, {0, 0, 51});
    QVERIFY(h.Write(WriteLoader, h.File(0x7000)));
    QCOMPARE(h.Blocks(), QStringList({"0", "0", "1", "0", "2", "51"}));
    // The failure appears in the success label as the result's description, not as an error box.
    QCOMPARE(h.Label("lblSuccess")->text(), QStringLiteral("Ошибка: Некорректные параметры в команде"));
    QVERIFY(!h.Label("lblSuccess")->isHidden());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestSDCardPage::badFileSendsNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");  // a file not there, or "" for the folder itself
    QTest::addColumn<int>("size");      // -1: `name` is used, no file is made
    QTest::addColumn<QString>("error");
    const int firmware = TfmSDCard::FirmwareFile;
    const int loader = TfmSDCard::LoaderFile;
    // One byte under 0x78000 for firmware, one byte under 0x7000 for loader, or an empty file:
    // each is refused for its size.
    QTest::newRow("firmware a byte short") << firmware << "" << 0x77FFF << "Invalid file size";
    QTest::newRow("loader a byte short") << loader << "" << 0x6FFF << "Invalid file size";
    QTest::newRow("empty") << loader << "" << 0 << "Invalid file size";
    QTest::newRow("missing") << firmware << "none.bin" << -1 << "Ошибка чтения файла";
    QTest::newRow("a folder") << firmware << "" << -1 << "Ошибка чтения файла";
}

void TestSDCardPage::badFileSendsNothing()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, error);
    TSDCardPage h;
    // A size of 0 or more makes a file of that size. With -1, an empty name passes the folder
    // itself and any other name passes a file never created.
    const QString path = size >= 0 ? h.File(size) : name.isEmpty() ? h.Dir.path() : h.Dir.filePath(name);
    // WriteFile is called directly, with no open dialog, so no runner is needed.
    h.PageAs<TfmSDCard>()->WriteFile(path, type);
    QCOMPARE(h.Boxes().Errors.size(), 1);
    // Only the start of the message is compared. The full text is printed if the check fails.
    QVERIFY2(h.Boxes().Errors.constFirst().startsWith(error), qPrintable(h.Boxes().Errors.constFirst()));
    QVERIFY(h.Blocks().isEmpty());
    QVERIFY(h.Label("lblSuccess")->isHidden());
    QVERIFY(h.ButtonsEnabled());
}

REGISTER_TEST(TestSDCardPage)

#include "tst_fmuSDCard.moc"
