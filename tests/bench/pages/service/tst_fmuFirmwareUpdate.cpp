/*
 * Tests the firmware update page "Прошивка" through TFirmwarePage, a TPageHarness that fakes the
 * clock and supplies a firmware file. Pressing start runs its checks in order: GetECRStatus for
 * the link, a ReadTable of table 14 on WiFi, FNGetVersion for the storage, and GetECRStatus again
 * for the shift. Any of these may show a warning that the test answers. The page then sets the
 * method and file name and calls UpdateFirmware. From that call on, the page's timer reads the
 * status every 300 ms and stops once status 2 is shown. Ticks are fired by hand, and the fake
 * clock is moved forward to change the reported progress.
 */
#include "Clock.h"
#include "DriverHold.h"
#include "Emulator.h"
#include "EmulatorScript.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "fmuFirmwareUpdate.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <QTimer>

namespace {

using TScripted = QMap<int, QList<int>>;  // method -> its next result codes

const QString StartCaption = QStringLiteral("Начать обновление прошивки");

// The start's warnings by letter, as the register's users know them.
const QHash<QString, QString> BoxTexts{
    {"A", "Данный тип подключения не поддерживает прошивку по dfu.\r\n"
          "Выберите xmodem или подключите аппарат по USB.\r\nВсе равно продолжить?"},
    {"B", "Данный тип подключения не поддерживает прошивку по dfu.\r\n"
          "Следует подключиться к УМ напрямую по MicroUSB\r\nили установите карту памяти\r\nи прошейте через меню \"10. Сервис - SD-Карта\".\r\nВсе равно продолжить?"},
    {"C", "Данный тип подключения не поддерживает прошивку по dfu.\r\nПрошейте через меню \"10. Сервис - SD-Карта\r\n"
          "или подключите напрямую к УМ кабель MicroUSB\r\nВсе равно продолжить?"},
    {"D", "Установленная в ККТ версия ФН скорее всего\r\nнесовместима c прошивкой для ФФД 1.2.\r\nЕсли вы пытаетесь "
          "установить прошивку \r\nдля ФФД 1.2, то это может привести к \r\nблокировке ККТ.\r\nВы уверены, что хотите "
          "продолжить?"},
    {"E", "Смена не закрыта. Продолжить?"},
};

// Each instance writes "firmware" to upd_app.bin in its own temporary folder and puts that path in
// edtFileName, so a start has a real file to send.
struct TFirmwarePage : TPageHarness
{
    TFirmwarePage() : TPageHarness(ServicePageGroups(), QStringLiteral("Прошивка"))
    {
        // The page reads time through the tick function, so progress follows Tick rather than the
        // wall clock. The destructor clears the function again for later tests.
        SetTickFunction([this] { return Tick; });
        File = Dir.filePath(QStringLiteral("upd_app.bin"));
        QFile file(File);
        // A file that cannot be written stops the whole run at once.
        if (!file.open(QIODevice::WriteOnly) || file.write("firmware") != 8)
            qFatal("cannot write the test file");
        SetText(QStringLiteral("edtFileName"), File);
    }
    ~TFirmwarePage() { SetTickFunction({}); }

    // A register of that model, reporting that link.
    static void UseRegister(const QString &model, int interface)
    {
        Emulator().Reset(ModelProfile(model));
        const auto device = Emulator().DefaultRegister();
        QMutexLocker lock(&device->Lock());
        device->ChooseLinkInterface(interface);
    }

    QTimer *Timer() const { return Page()->findChild<QTimer *>(QStringLiteral("Timer")); }
    QString Status() const { return Text(QStringLiteral("edtFWUpdateStatus")); }
    // One tick of the status timer.
    void TimerTick() const { QMetaObject::invokeMethod(Timer(), "timeout"); }

    // The warnings shown, by letter.
    QStringList Warnings()
    {
        QStringList letters;
        for (const QString &text : Boxes().Warnings)
            letters << BoxTexts.key(text, QStringLiteral("?"));
        return letters;
    }

    // The fake clock in milliseconds.
    qint64 Tick = 1000;
    QTemporaryDir Dir;
    QString File;
};

} // namespace

// The page "Прошивка": the three checks of the start and their warnings, the start itself, and the
// status followed every 300 ms while the update runs.
class TestFirmwareUpdatePage : public QObject
{
    Q_OBJECT

private slots:
    void startFollowsTheChecks_data();
    void startFollowsTheChecks();
    void statusIsFollowedWhileTheUpdateRuns();
    void failedStartStillStartsTheTimer();
    void tickWaitsWhileAnotherPageHoldsTheDriver();
    void cancelCallsTheDriver();
    void openDialogReplacesTheFileName_data();
    void openDialogReplacesTheFileName();
    void fnVersionMarksFormat12_data();
    void fnVersionMarksFormat12();
};

void TestFirmwareUpdatePage::startFollowsTheChecks_data()
{
    QTest::addColumn<QString>("model");      // fs-new's storage is made for format 1.2, fs-net's is not
    QTest::addColumn<int>("interface");      // the link the status reports
    QTest::addColumn<QString>("method");
    QTest::addColumn<TScripted>("scripted");
    QTest::addColumn<int>("card");           // table 14, field 1
    QTest::addColumn<bool>("shiftOpen");
    QTest::addColumn<bool>("answer");        // to every box
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QStringList>("calls");
    // The letters: A on RS-232, even with XMODEM chosen. C on WiFi when the card field is 0, B
    // when it is 1 or the table read is refused. D when the storage is not for format 1.2, E when
    // the shift is open. Answering no to a box stops right after the call that led to it. A result
    // of -1 from any check ends the start with no box and no error. Other refusals skip their
    // check and the start goes on.
    const QString dfu = QStringLiteral("DFU (подключение по USB)");
    const QString xmodem = QStringLiteral("XMODEM (подключение по RS-232)");
    const int status = int(TTarvinMethod::GetECRStatus);
    const int table = int(TTarvinMethod::ReadTable);
    const int version = int(TTarvinMethod::FNGetVersion);
    using S = TScripted;
    // The link status, the storage version and the status read for the shift. WiFi inserts the
    // table read after the first status.
    const QStringList checks{"GetECRStatus = 0", "FNGetVersion = 0", "GetECRStatus = 0"};
    const QStringList wifiChecks{"GetECRStatus = 0", "ReadTable = 0", "FNGetVersion = 0", "GetECRStatus = 0"};
    QTest::newRow("USB: no box") << "fs-new" << Interface::Usb << dfu << S{} << 0 << false << false << ""
                                 << checks + QStringList{"UpdateFirmware = 0"};
    QTest::newRow("RS-232 with XMODEM still warns") << "fs-new" << Interface::Rs232 << xmodem << S{} << 0 << false
                                                    << true << "A" << checks + QStringList{"UpdateFirmware = 0"};
    QTest::newRow("RS-232, cancelled") << "fs-new" << Interface::Rs232 << xmodem << S{} << 0 << false << false << "A"
                                       << QStringList{"GetECRStatus = 0"};
    QTest::newRow("WiFi, a card ready") << "fs-net" << Interface::WiFi << dfu << S{} << 0 << false << true << "CD"
                                        << wifiChecks + QStringList{"UpdateFirmware = 55"};
    QTest::newRow("WiFi, no card") << "fs-net" << Interface::WiFi << dfu << S{} << 1 << false << true << "BD"
                                   << wifiChecks + QStringList{"UpdateFirmware = 55"};
    QTest::newRow("WiFi, table refused") << "fs-net" << Interface::WiFi << dfu << S{{table, {93}}} << 0 << false
                                         << false << "B" << QStringList{"GetECRStatus = 0", "ReadTable = 93"};
    QTest::newRow("WiFi, table unread") << "fs-net" << Interface::WiFi << dfu << S{{table, {-1}}} << 0 << false << true
                                        << "" << QStringList{"GetECRStatus = 0", "ReadTable = -1"};
    QTest::newRow("status unread") << "fs-new" << Interface::Rs232 << dfu << S{{status, {-1}}} << 0 << false << true
                                   << "" << QStringList{"GetECRStatus = -1"};
    QTest::newRow("status refused: link unchecked")
        << "fs-new" << Interface::Rs232 << xmodem << S{{status, {55}}} << 0 << false << true << ""
        << QStringList{"GetECRStatus = 55", "FNGetVersion = 0", "GetECRStatus = 0", "UpdateFirmware = 0"};
    QTest::newRow("storage not for 1.2") << "fs-net" << Interface::Usb << dfu << S{} << 0 << false << true << "D"
                                         << checks + QStringList{"UpdateFirmware = 0"};
    QTest::newRow("storage not for 1.2, cancelled") << "fs-net" << Interface::Usb << dfu << S{} << 0 << false << false
                                                    << "D" << QStringList{"GetECRStatus = 0", "FNGetVersion = 0"};
    QTest::newRow("storage refused: unchecked")
        << "fs-net" << Interface::Usb << dfu << S{{version, {2}}} << 0 << false << true << ""
        << QStringList{"GetECRStatus = 0", "FNGetVersion = 2", "GetECRStatus = 0", "UpdateFirmware = 0"};
    QTest::newRow("storage unread") << "fs-new" << Interface::Usb << dfu << S{{version, {-1}}} << 0 << false << true
                                    << "" << QStringList{"GetECRStatus = 0", "FNGetVersion = -1"};
    QTest::newRow("shift open") << "fs-new" << Interface::Usb << dfu << S{} << 0 << true << true << "E"
                                << checks + QStringList{"UpdateFirmware = 0"};
    QTest::newRow("shift open, cancelled") << "fs-new" << Interface::Usb << dfu << S{} << 0 << true << false << "E"
                                           << checks;
    QTest::newRow("second status unread") << "fs-new" << Interface::Usb << dfu << S{{status, {0, -1}}} << 0 << true
                                          << true << ""
                                          << QStringList{"GetECRStatus = 0", "FNGetVersion = 0", "GetECRStatus = -1"};
}

void TestFirmwareUpdatePage::startFollowsTheChecks()
{
    QFETCH(QString, model);
    QFETCH(int, interface);
    QFETCH(QString, method);
    QFETCH(TScripted, scripted);
    QFETCH(int, card);
    QFETCH(bool, shiftOpen);
    QFETCH(bool, answer);
    QFETCH(QString, boxes);
    QFETCH(QStringList, calls);
    TFirmwarePage h;
    TFirmwarePage::UseRegister(model, interface);
    {
        const auto device = Emulator().DefaultRegister();
        QMutexLocker lock(&device->Lock());
        // The shift state and table 14's card field are set straight in the register under its
        // lock. Only profiles that have table 14 take the card value.
        device->State().SessionOpen = shiftOpen;
        if (device->Profile().Table(14))
            QCOMPARE(device->Tables().Write(14, 1, 1, OleVariant(card)), 0);
    }
    for (auto it = scripted.cbegin(); it != scripted.cend(); ++it)
        h.Script().QueueCodes(TTarvinMethod(it.key()), it.value());
    h.SetText(QStringLiteral("cbUpdateMethod"), method);
    h.Boxes().ConfirmAnswer = answer;
    QVERIFY(h.Press(StartCaption));
    QCOMPARE(h.Warnings().join(QString()), boxes);
    QCOMPARE(h.Calls(), calls);
    // The start happened when the last call is UpdateFirmware, whatever it returned. The record
    // then ends with the method (1 for the XMODEM choice, 0 for DFU), the file name and the call.
    const bool started = calls.constLast().startsWith(QLatin1String("UpdateFirmware"));
    if (started)
        QCOMPARE(h.Record().mid(h.Record().size() - 3),
                 QStringList({QStringLiteral("set UpdateFirmwareMethod := %1").arg(method.startsWith(u'X') ? 1 : 0),
                              QStringLiteral("set FileName := \"%1\"").arg(h.File),
                              QStringLiteral("call ") + calls.constLast()}));
    // The timer runs exactly when the update was called.
    QCOMPARE(h.Timer()->isActive(), started);
    QVERIFY(h.Boxes().Errors.isEmpty());
    // After every outcome there is no error box and the buttons are enabled.
    QVERIFY(h.ButtonsEnabled());
}

// Statuses 1, 1, then 2 after a cancel: the field follows each, and the timer stops at the 2.
void TestFirmwareUpdatePage::statusIsFollowedWhileTheUpdateRuns()
{
    TFirmwarePage h;
    TFirmwarePage::UseRegister(QStringLiteral("fs-new"), Interface::Usb);
    QVERIFY(h.Press(StartCaption));
    // The first tick, at Tick 1000, reports 0% transfer; 1500 ms later the next one reports 50%.
    QCOMPARE(h.Timer()->interval(), 300);
    QVERIFY(h.Timer()->isActive());
    h.TimerTick();
    QCOMPARE(h.Status(), QStringLiteral("1, Передача файла прошивки: 0%"));
    h.Tick += 1500;
    h.TimerTick();
    QCOMPARE(h.Status(), QStringLiteral("1, Передача файла прошивки: 50%"));
    QVERIFY(h.Timer()->isActive());
    // Cancelling leaves the timer running. Only the next tick, reading status 2, stops it.
    QVERIFY(h.Press(QStringLiteral("Прервать обновление прошивки")));
    QVERIFY(h.Timer()->isActive());  // until the status changes
    h.TimerTick();
    QCOMPARE(h.Status(), QStringLiteral("2, Обновление прошивки прервано"));
    QVERIFY(!h.Timer()->isActive());
}

// The driver refuses the file; the timer still starts, shows the reason once and stops.
void TestFirmwareUpdatePage::failedStartStillStartsTheTimer()
{
    TFirmwarePage h;
    TFirmwarePage::UseRegister(QStringLiteral("fs-new"), Interface::Usb);
    // For a file that does not exist, UpdateFirmware returns -18, yet the timer starts and no
    // error box is raised.
    h.SetText(QStringLiteral("edtFileName"), h.Dir.filePath(QStringLiteral("none.bin")));
    QVERIFY(h.Press(StartCaption));
    QCOMPARE(h.LastResult(), -18);
    QVERIFY(h.Timer()->isActive());
    h.TimerTick();
    // The field holds 100 characters.
    QCOMPARE(h.Status(), QStringLiteral("2, Не удалось открыть файл прошивки: %1 (%2)")
                             .arg(h.Dir.filePath(QStringLiteral("none.bin")), qt_error_string(ENOENT))
                             .left(100));
    QVERIFY(!h.Timer()->isActive());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// Another page's worker drives the driver meanwhile: the tick leaves it alone, the next one asks.
void TestFirmwareUpdatePage::tickWaitsWhileAnotherPageHoldsTheDriver()
{
    TFirmwarePage h;
    TFirmwarePage::UseRegister(QStringLiteral("fs-new"), Interface::Usb);
    QVERIFY(h.Press(StartCaption));
    TPage worker;
    // The worker page holds the driver until it releases it, and the tick in between leaves the
    // status empty.
    DriverHold().Take(&worker, [] {});
    h.TimerTick();
    QCOMPARE(h.Status(), QString());
    DriverHold().Release(&worker);
    h.TimerTick();
    QCOMPARE(h.Status(), QStringLiteral("1, Передача файла прошивки: 0%"));
}

void TestFirmwareUpdatePage::cancelCallsTheDriver()
{
    TFirmwarePage h;
    QVERIFY(h.Press(QStringLiteral("Прервать обновление прошивки")));
    // Without a start, the cancel still calls the driver, which returns 88, and no error box is
    // shown.
    QCOMPARE(h.Record(), QStringList{QStringLiteral("call CancelFirmwareUpdate = 88")});
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

void TestFirmwareUpdatePage::openDialogReplacesTheFileName_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("another firmware file") << "new.bin";
    QTest::newRow("file without an extension") << "upd_app";
}

void TestFirmwareUpdatePage::openDialogReplacesTheFileName()
{
    QFETCH(QString, file);
    TFirmwarePage h;
    // The field is emptied first, yet the dialog still proposes upd_app.bin.
    h.SetText(QStringLiteral("edtFileName"), QString());
    QString proposed;
    const QString chosen = h.Dir.filePath(file);
    // The chosen file is created so that the dialog's selection names an existing file.
    QVERIFY(QFile(chosen).open(QIODevice::WriteOnly));
    // The runner records the file the dialog proposes, selects the chosen one and accepts.
    SetModalRunner([&](QDialog *dialog) {
        auto *open = static_cast<QFileDialog *>(dialog);
        proposed = open->selectedFiles().value(0);
        open->selectFile(chosen);
        return int(QDialog::Accepted);
    });
    QVERIFY(h.Press(QStringLiteral("...")));
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("upd_app.bin"));
    QCOMPARE(h.Text(QStringLiteral("edtFileName")), chosen);
    // A rejected dialog leaves the field as it was.
    SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    QVERIFY(h.Press(QStringLiteral("...")));
    QCOMPARE(h.Text(QStringLiteral("edtFileName")), chosen);
}

void TestFirmwareUpdatePage::fnVersionMarksFormat12_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("compatible");
    // The marks "fn 1.2" and "fn_v_1_2" count even inside longer text. Matching is case-sensitive,
    // so "FN 1.2" does not count, and neither do older versions or an empty text.
    QTest::newRow("fn 1.2") << "fn 1.2 v 3.1" << true;
    QTest::newRow("fn_v_1_2") << "FN fn_v_1_2_3" << true;
    QTest::newRow("upper case") << "FN 1.2" << false;
    QTest::newRow("older") << "fn v 2.0.1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFirmwareUpdatePage::fnVersionMarksFormat12()
{
    QFETCH(QString, text);
    QFETCH(bool, compatible);
    QCOMPARE(IsFNCompatibleToFFD12(text), compatible);
}

REGISTER_TEST(TestFirmwareUpdatePage)

#include "tst_fmuFirmwareUpdate.moc"
