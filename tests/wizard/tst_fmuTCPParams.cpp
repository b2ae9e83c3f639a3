/*
 * Tests the network-connection page inside a full TWizardWindow. ShowPage walks from the start
 * page through the port-type choice to TfmTCPParams. Announce sends a UDP datagram to the port on
 * which the page's device search listens, and the tests wait with QTRY_COMPARE because datagrams
 * arrive through the event loop. The check button writes the typed address and port into the
 * driver and queries the register; Next is enabled only after a successful check. Leaving the page
 * by Next, Home or Back stops the listener and empties its list.
 */
#include "IPAddressEdit.h"
#include "TCPDeviceSearch.h"
#include "TestRegistry.h"
#include "WizardWindow.h"
#include "fmuConnectDevice.h"
#include "fmuSelectPortType.h"
#include "fmuSelectWorkType.h"

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QUdpSocket>

// The network register: picked from the announcements heard, checked, then the wizard goes on.
class TestTCPParamsPage : public QObject
{
    Q_OBJECT

private slots:
    void announcementsFillTheListAndAClickTheEdits();
    void checkFailsThenSucceeds();
    void failedCheckAfterASuccessWithdrawsIt_data();
    void failedCheckAfterASuccessWithdrawsIt();
    void portNotANumberFailsDisconnected();
    void checkTakesTheAddressAsItsNumbers_data();
    void checkTakesTheAddressAsItsNumbers();
    void homeAndBackListsAnew();

private:
    void ShowPage(TWizardWindow &w);
    void Announce(TWizardWindow &w, const QByteArray &datagram);
    static QStringList Rows(QTreeWidget *list);
};

// Row 1 of the port-type list leads to the TCP page. A QVERIFY inside this helper only returns
// from the helper, so the calling test reports the failure but keeps running.
void TestTCPParamsPage::ShowPage(TWizardWindow &w)
{
    w.Main();
    w.ClickNext();
    w.Control<QListWidget, TfmSelectPortType>("listBox")->setCurrentRow(1);
    w.ClickNext();
    QVERIFY(w.Shows<TfmTCPParams>());
}

void TestTCPParamsPage::Announce(TWizardWindow &w, const QByteArray &datagram)
{
    QUdpSocket sender;
    // The listener's own bound port is used. Zero means it is not listening, and later checks rely
    // on that to see that it stopped.
    const quint16 port = w.Page<TfmTCPParams>()->Search().LocalPort();
    QVERIFY(port != 0);
    // writeDatagram returns the number of bytes sent, so comparing with the size ensures the whole
    // announcement went out.
    QCOMPARE(sender.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), port), datagram.size());
}

QStringList TestTCPParamsPage::Rows(QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        // Each row is joined as serial|address|port, so the whole list compares as plain strings.
        rows << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2);
    }
    return rows;
}

void TestTCPParamsPage::announcementsFillTheListAndAClickTheEdits()
{
    TWizardWindow w;
    ShowPage(w);
    auto *list = w.Control<QTreeWidget, TfmTCPParams>("ListView");
    QCOMPARE(list->headerItem()->text(0), "Зав.Номер");
    QCOMPARE(list->headerItem()->text(1), "IP адрес");
    QCOMPARE(list->headerItem()->text(2), "Порт");
    // Next stays disabled until a check succeeds.
    QVERIFY(!w.Button("btnNext")->isEnabled());

    Announce(w, "SN:77;IP:127.0.0.1; port:7778");
    Announce(w, "SN:77;IP:10.0.0.5; port:7000");
    Announce(w, "SN:78;IP:10.0.0.2; port:7001");
    QTRY_COMPARE(Rows(list), QStringList({"77|127.0.0.1|7778", "78|10.0.0.2|7001"}));

    const QRect rect = list->visualItemRect(list->topLevelItem(1));
    // Clicking row 1 (serial 78) copies its address and port into the two edits.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE((w.Control<TIPAddressEdit, TfmTCPParams>("edtIP"))->text(), "10.0.0.2");
    QCOMPARE((w.Control<QLineEdit, TfmTCPParams>("edtTCPPort"))->text(), "7001");

    // Going on stops the listener; the driver keeps the settings of the last check.
    w.Control<TIPAddressEdit, TfmTCPParams>("edtIP")->setText(QStringLiteral("127.0.0.1"));
    w.Control<QLineEdit, TfmTCPParams>("edtTCPPort")->setText(QStringLiteral("7778"));
    w.Control<QPushButton, TfmTCPParams>("btnCheckConnection")->click();
    w.ClickNext();
    QVERIFY(w.Shows<TfmSelectWorkType>());
    QCOMPARE(w.Page<TfmTCPParams>()->Search().LocalPort(), quint16(0));
    QCOMPARE(w.Page<TfmTCPParams>()->Search().Items().Count(), 0);
    // The check's settings stay in the driver after the page is left: connection type 6 and the
    // typed address as the computer name.
    QCOMPARE(GlobalDriver().ConnectionType(), 6);
    QCOMPARE(GlobalDriver().ComputerName(), "127.0.0.1");
}

void TestTCPParamsPage::checkFailsThenSucceeds()
{
    TWizardWindow w;
    ShowPage(w);
    auto *edtIP = w.Control<TIPAddressEdit, TfmTCPParams>("edtIP");
    auto *lblInfo = w.Control<QLabel, TfmTCPParams>("lblInfo");
    auto *check = w.Control<QPushButton, TfmTCPParams>("btnCheckConnection");
    QCOMPARE(check->text(), "Проверить связь c ККТ");
    w.Control<QLineEdit, TfmTCPParams>("edtTCPPort")->setText(QStringLiteral("7778"));

    edtIP->setText(QStringLiteral("10.0.0.9"));
    // The recorder is cleared so that only this check's writes and calls are compared.
    Emulator().Recorder().Clear();
    check->click();
    QCOMPARE(lblInfo->text(), "Нет связи с устройством");
    QVERIFY(!w.Button("btnNext")->isEnabled());
    // A failed check still writes all six settings in this order. GetECRStatus answering -1 is the
    // failure, and Disconnect follows it.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Write | TCallRecorder::TKind::Call),
             QStringList({"c1 set ConnectionType := 6", "c1 set ProtocolType := 0", "c1 set ComputerName := \"10.0.0.9\"",
                          "c1 set UseIPAddress := False", "c1 set TCPPort := 7778", "c1 set TCPConnectionTimeout := 2000",
                          "c1 call GetECRStatus = -1", "c1 call Disconnect = 0"}));

    edtIP->setText(QStringLiteral("127.0.0.1"));
    Emulator().Recorder().Clear();
    check->click();
    // On success the label names the model and serial that the register reported, and the
    // controller keeps both.
    QCOMPARE(lblInfo->text(), "Найдено устройство ЭМУЛЯТОР-Ф 04, Зав. номер: 0000000000012345\n"
                              "Для продолжения нажмите \"Далее\"");
    QVERIFY(w.Button("btnNext")->isEnabled());
    QCOMPARE(Controller().KKTName, "ЭМУЛЯТОР-Ф 04");
    QCOMPARE(Controller().KKTSN, "0000000000012345");
    const QStringList calls = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
    // On success ReadSerialNumber follows the status query, and the register is then released.
    QCOMPARE(calls, QStringList({"c1 call GetECRStatus = 0", "c1 call ReadSerialNumber = 0", "c1 call Disconnect = 0"}));
}

void TestTCPParamsPage::failedCheckAfterASuccessWithdrawsIt_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("serialResult");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("info");
    // Columns: the second check's address and port, the code queued for ReadSerialNumber (0 leaves
    // the emulator's own answer), the expected error box and the expected label text.
    QTest::newRow("no link") << "10.0.0.9" << "7778" << 0 << "" << "Нет связи с устройством";
    // An emptied port fails to convert before any link is tried. The error goes to a message box
    // and the label is left empty.
    QTest::newRow("port emptied") << "127.0.0.1" << "" << 0 << "\"\" не является целым числом" << "";
    // Code 4 makes the serial read fail after the status query succeeded. The box shows the code
    // followed by the queued text.
    QTest::newRow("serial number refused") << "127.0.0.1" << "7778" << 4 << "Ошибка 4, Нет данных" << "";
}

// The driver holds the settings of the last check, not of the good one: "Далее >" must not go on with them.
void TestTCPParamsPage::failedCheckAfterASuccessWithdrawsIt()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(int, serialResult);
    QFETCH(QString, error);
    QFETCH(QString, info);
    TWizardWindow w;
    ShowPage(w);
    auto *edtIP = w.Control<TIPAddressEdit, TfmTCPParams>("edtIP");
    auto *edtTCPPort = w.Control<QLineEdit, TfmTCPParams>("edtTCPPort");
    auto *check = w.Control<QPushButton, TfmTCPParams>("btnCheckConnection");
    edtIP->setText(QStringLiteral("127.0.0.1"));
    edtTCPPort->setText(QStringLiteral("7778"));
    check->click();
    // A first good check enables Next, so the test can see the second check take it away.
    QVERIFY(w.Button("btnNext")->isEnabled());

    edtIP->setText(ip);
    edtTCPPort->setText(port);
    if (serialResult != 0)
        Emulator().Script().QueueResults(TTarvinMethod::ReadSerialNumber, {{serialResult, QStringLiteral("Нет данных")}});
    check->click();
    QCOMPARE(w.Boxes.Errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE((w.Control<QLabel, TfmTCPParams>("lblInfo"))->text(), info);
    // Whatever made the second check fail, Next ends disabled.
    QVERIFY(!w.Button("btnNext")->isEnabled());
}

void TestTCPParamsPage::portNotANumberFailsDisconnected()
{
    TWizardWindow w;
    ShowPage(w);
    w.Control<TIPAddressEdit, TfmTCPParams>("edtIP")->setText(QStringLiteral("127.0.0.1"));
    w.Control<QLineEdit, TfmTCPParams>("edtTCPPort")->clear();
    Emulator().Recorder().Clear();
    w.Control<QPushButton, TfmTCPParams>("btnCheckConnection")->click();
    QCOMPARE(w.Boxes.Errors, QStringList({"\"\" не является целым числом"}));
    // The port is parsed before anything is written, so the only call is the Disconnect.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call), QStringList({"c1 call Disconnect = 0"}));
}

void TestTCPParamsPage::checkTakesTheAddressAsItsNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("written");  // the driver's settings, empty when none is touched
    QTest::addColumn<QString>("error");
    QTest::newRow("leading zeros") << "127.000.000.001"
                                   << QStringList{"c1 set ConnectionType := 6", "c1 set ProtocolType := 0",
                                                  "c1 set ComputerName := \"127.0.0.1\"", "c1 set UseIPAddress := False",
                                                  "c1 set TCPPort := 7778", "c1 set TCPConnectionTimeout := 2000"}
                                   << "";
    // An octet above 255 or fewer than four octets is refused before the driver is touched, so no
    // write is recorded.
    QTest::newRow("an octet of 256") << "256.0.0.1" << QStringList() << "Некорректное значение в поле \"IP адрес\"";
    QTest::newRow("half-typed") << "127.0.0" << QStringList() << "Некорректное значение в поле \"IP адрес\"";
}

// The register is sought at the address the numbers typed make: a text that makes none is refused with
// the driver left as it was.
void TestTCPParamsPage::checkTakesTheAddressAsItsNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, written);
    QFETCH(QString, error);
    TWizardWindow w;
    ShowPage(w);
    w.Control<TIPAddressEdit, TfmTCPParams>("edtIP")->setText(typed);
    w.Control<QLineEdit, TfmTCPParams>("edtTCPPort")->setText(QStringLiteral("7778"));
    Emulator().Recorder().Clear();
    w.Control<QPushButton, TfmTCPParams>("btnCheckConnection")->click();
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Write), written);
    QCOMPARE(w.Boxes.Errors, error.isEmpty() ? QStringList() : QStringList{error});
    // Next is enabled exactly when no error was shown.
    QCOMPARE(w.Button("btnNext")->isEnabled(), error.isEmpty());
}

void TestTCPParamsPage::homeAndBackListsAnew()
{
    TWizardWindow w;
    ShowPage(w);
    auto *list = w.Control<QTreeWidget, TfmTCPParams>("ListView");
    Announce(w, "SN:77;IP:127.0.0.1; port:7778");
    QTRY_COMPARE(list->topLevelItemCount(), 1);
    (w.Control<TIPAddressEdit, TfmTCPParams>("edtIP"))->setText(QStringLiteral("127.0.0.1"));
    (w.Control<QLineEdit, TfmTCPParams>("edtTCPPort"))->setText(QStringLiteral("7778"));
    (w.Control<QPushButton, TfmTCPParams>("btnCheckConnection"))->click();
    QVERIFY(w.Button("btnNext")->isEnabled());

    // Home returns to the connect-device page, and the listener is stopped on leaving.
    w.Button("btnHome")->click();
    QVERIFY(w.Shows<TfmConnectDevice>());
    ShowPage(w);
    // The list pointer was taken before Home, so the same page object is reused. Showing it again
    // clears the list, the label and Next but keeps the typed address.
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(!w.Button("btnNext")->isEnabled());
    QCOMPARE((w.Control<QLabel, TfmTCPParams>("lblInfo"))->text(), "");
    QCOMPARE((w.Control<TIPAddressEdit, TfmTCPParams>("edtIP"))->text(), "127.0.0.1");
    Announce(w, "SN:77;IP:127.0.0.1; port:7778");
    // The listener is started again on the new show, so a fresh announcement fills the list.
    QTRY_COMPARE(Rows(list), QStringList({"77|127.0.0.1|7778"}));

    // Back, the listener ends and "Далее >" is free again.
    w.Button("btnPrev")->click();
    QVERIFY(w.Shows<TfmSelectPortType>());
    QVERIFY(w.Button("btnNext")->isEnabled());
    // Back also stops the listener, and the port-type page's Next is usable again.
    QCOMPARE(w.Page<TfmTCPParams>()->Search().LocalPort(), quint16(0));
}

REGISTER_TEST(TestTCPParamsPage)
#include "tst_fmuTCPParams.moc"
