/*
 * Tests the emulated driver's firmware update with the tick and current-time functions replaced.
 * FTick is advanced by hand and drives the update's progress, and a fixed date appears in the
 * installed version's message. init resets the emulator, registers the control and writes an
 * eight-byte file that each successful update takes; cleanup restores the real clock functions.
 * Beside the update, it checks the version that follows a given one, the link the register reports
 * and its choice in the properties dialog, and, per model, the read of table 14 and the storage's
 * version.
 */
#include "Clock.h"
#include "Emulator.h"
#include "FirmwareUpdate.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// Values for UpdateFirmwareMethod: the rows below refuse DFU over an RS-232 link and XMODEM over
// USB with 55, and method 2 with 51.
constexpr int Dfu = 0;
constexpr int Xmodem = 1;

int Start(TTarvin &d, int method, const QString &fileName)
{
    d.UpdateFirmwareMethod = method;
    d.FileName = fileName;
    return d.UpdateFirmware();
}

QString Status(TTarvin &d)
{
    return QString::number(d.UpdateFirmwareStatus()) + QStringLiteral(", ") + d.UpdateFirmwareStatusMessage();
}

// The interface is chosen under the register's own lock, since this changes the register's state
// outside any control call.
void ChooseInterface(std::optional<int> interface)
{
    const auto device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    device->ChooseLinkInterface(interface);
}

} // namespace

// The driver's firmware update: a few seconds by the clock, then the next version; refused files,
// methods over the wrong link and a cancel end at status 2. Beside it what the page's checks read:
// the link the status reports, the card's table and the storage's version per model.
class TestFirmwareUpdateModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        // The tick function captures this, so each later FTick += step moves the clock the running
        // update reads.
        SetTickFunction([this] { return FTick; });
        SetNowFunction([] { return QDateTime(QDate(2026, 7, 15), QTime(10, 0)); });
        QVERIFY(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("upd_app.bin"));
        QFile file(FFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("firmware") == 8);
    }
    void cleanup()
    {
        SetTickFunction({});
        SetNowFunction({});
    }

    void updateRunsThenInstallsTheNextVersion();
    void updateEndsAtStatus2_data();
    void updateEndsAtStatus2();
    void cancelEndsARunningUpdate();
    void nextSoftVersion_data();
    void nextSoftVersion();
    void portNumberIsTheLinkTheRegisterReports();
    void checksReadPerModel_data();
    void checksReadPerModel();

private:
    qint64 FTick = 1000;
    QTemporaryDir FDir;
    QString FFile;
};

void TestFirmwareUpdateModel::updateRunsThenInstallsTheNextVersion()
{
    ChooseInterface(Interface::Usb);
    TTarvin d;
    QCOMPARE(Start(d, Dfu, FFile), 0);
    QCOMPARE(Status(d), QStringLiteral("1, Передача файла прошивки: 0%"));
    QCOMPARE(Start(d, Dfu, FFile), 88);  // one update at a time
    // Progress follows elapsed ticks: 1500 after the start shows 50%, 3000 finishes, and the soft
    // version steps from D.4 to D.5.
    FTick += 1500;
    QCOMPARE(Status(d), QStringLiteral("1, Передача файла прошивки: 50%"));
    FTick += 1500;
    QCOMPARE(Status(d), QStringLiteral("0, Прошивка обновлена: версия D.5 от 15.07.2026"));
    QCOMPARE(d.GetECRStatus(), 0);
    QCOMPARE(d.ECRSoftVersion(), QStringLiteral("D.5"));
}

void TestFirmwareUpdateModel::updateEndsAtStatus2_data()
{
    QTest::addColumn<int>("interface");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("file");  // "": the test's firmware file; "dir": its folder
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("DFU over RS-232") << Interface::Rs232 << Dfu << "" << 55
                                     << "Устройство DFU не найдено: ККТ подключена не по USB";
    QTest::newRow("XMODEM over USB") << Interface::Usb << Xmodem << "" << 55
                                     << "ККТ не отвечает по XMODEM: ККТ подключена не по RS-232";
    QTest::newRow("unknown method") << Interface::Usb << 2 << "" << 51 << "Неизвестный метод обновления прошивки";
    QTest::newRow("missing file") << Interface::Usb << Dfu << "none.bin" << -18
                                  << "Не удалось открыть файл прошивки: %1 (" + qt_error_string(ENOENT) + ")";
    QTest::newRow("a folder") << Interface::Usb << Dfu << "dir" << -18 << "Не удалось открыть файл прошивки: %1 (это папка)";
    QTest::newRow("empty file") << Interface::Rs232 << Xmodem << "empty.bin" << -18 << "Файл прошивки пуст: ";
}

void TestFirmwareUpdateModel::updateEndsAtStatus2()
{
    QFETCH(int, interface);
    QFETCH(int, method);
    QFETCH(QString, file);
    QFETCH(int, result);
    QFETCH(QString, message);
    // An empty file is made for the empty-file row; other rows name the test's file, a file that
    // does not exist, or the folder itself.
    QFile(FDir.filePath(QStringLiteral("empty.bin"))).open(QIODevice::WriteOnly);
    const QString path = file.isEmpty() ? FFile : file == QLatin1String("dir") ? FDir.path() : FDir.filePath(file);
    ChooseInterface(interface);
    // Messages holding %1 carry the path given to the update, so they are filled in before
    // comparing.
    if (message.contains(QStringLiteral("%1")))
        message = message.arg(path);
    TTarvin d;
    QCOMPARE(Start(d, method, path), result);
    // The description is compared by its start, since it may run on past the expected text.
    QVERIFY2(d.ResultCodeDescription().startsWith(message), qPrintable(d.ResultCodeDescription()));
    QCOMPARE(d.UpdateFirmwareStatus(), 2);
    QVERIFY(d.UpdateFirmwareStatusMessage().startsWith(message));
    // A refused update leaves the register linked and its version unchanged at D.4.
    QCOMPARE(d.GetECRStatus(), 0);
    QCOMPARE(d.ECRSoftVersion(), QStringLiteral("D.4"));
}

void TestFirmwareUpdateModel::cancelEndsARunningUpdate()
{
    TTarvin d;
    QCOMPARE(d.CancelFirmwareUpdate(), 88);  // nothing to cancel
    QCOMPARE(Start(d, Xmodem, FFile), 0);
    FTick += 1000;
    QCOMPARE(d.CancelFirmwareUpdate(), 0);
    QCOMPARE(Status(d), QStringLiteral("2, Обновление прошивки прервано"));
    // Ticks after the cancel do not resume the update: the status stays 2 and the version D.4.
    FTick += 5000;
    QCOMPARE(d.UpdateFirmwareStatus(), 2);
    QCOMPARE(d.GetECRStatus(), 0);
    QCOMPARE(d.ECRSoftVersion(), QStringLiteral("D.4"));
}

void TestFirmwareUpdateModel::nextSoftVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("next");
    // The last dot-separated number is incremented, 9 to 10 with no carry into D.3, and .1 is
    // appended when the last part is not a number.
    QTest::newRow("two parts") << "3.0" << "3.1";
    QTest::newRow("a letter first") << "D.3.9" << "D.3.10";
    QTest::newRow("no number last") << "C" << "C.1";
}

void TestFirmwareUpdateModel::nextSoftVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, next);
    QCOMPARE(NextSoftVersion(version), next);
}

// Behind a serial port it says RS-232 until another link is chosen, in the property dialog as by a test.
void TestFirmwareUpdateModel::portNumberIsTheLinkTheRegisterReports()
{
    TTarvin d;
    // The 7 written first is replaced by the status answer with the link the register reports,
    // RS-232 behind the serial connection.
    d.PortNumber = 7;
    QCOMPARE(d.GetECRStatus(), 0);
    QCOMPARE(d.PortNumber(), Interface::Rs232);
    {
        TfmEmulatorProperties dialog;
        auto *list = dialog.findChild<QComboBox *>(QStringLiteral("cbRegisterInterface"));
        QCOMPARE(list->currentText(), QStringLiteral("по подключению"));
        // Choosing WiFi in the list is enough: once the dialog is gone the register reports WiFi
        // over the same serial link.
        list->setCurrentText(QStringLiteral("WiFi"));
    }
    QCOMPARE(d.GetECRStatus(), 0);
    QCOMPARE(d.PortNumber(), Interface::WiFi);
    // A dialog opened later shows the link chosen before.
    TfmEmulatorProperties dialog;
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("cbRegisterInterface"))->currentText(),
             QStringLiteral("WiFi"));
}

void TestFirmwareUpdateModel::checksReadPerModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("tableResult");
    QTest::addColumn<QString>("fnVersion");
    QTest::newRow("fs-net") << "fs-net" << 0 << "fn v 2.0.1";
    QTest::newRow("fs-new") << "fs-new" << 0 << "fn_v_1_2 4.1.2";
    QTest::newRow("fm: no card, no storage") << "fm" << 93 << "";
}

void TestFirmwareUpdateModel::checksReadPerModel()
{
    QFETCH(QString, model);
    QFETCH(int, tableResult);
    QFETCH(QString, fnVersion);
    Emulator().Reset(ModelProfile(model));
    RegisterEmulatedTarvin();
    TTarvin d;
    d.TableNumber = 14;
    d.RowNumber = 1;
    d.FieldNumber = 1;
    // Table 14, row 1, field 1 reads 0 on the models with the card; fm refuses with 93.
    QCOMPARE(d.ReadTable(), tableResult);
    if (tableResult == 0)
        QCOMPARE(d.ValueOfFieldInteger(), 0);  // a card ready
    // Where FNGetVersion fails, as on fm without a storage, the expected version is the empty
    // string.
    QCOMPARE(d.FNGetVersion() == 0 ? d.FNSoftVersion() : QString(), fnVersion);
}

REGISTER_TEST(TestFirmwareUpdateModel)

#include "tst_FirmwareUpdateModel.moc"
