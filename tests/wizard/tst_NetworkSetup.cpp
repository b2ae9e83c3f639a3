/*
 * Drives the wizard's setup of the link to the OFD operator over Ethernet with DHCP against the
 * emulated register. It checks the check page's status and navigation locking, the focus left on a
 * field named by an error box, and that closing the window during the DHCP wait stops the
 * background check. init and cleanup give each test its own temporary templates folder.
 * ReachOFDParams and ReachEthernetParams share the walk up to those pages, and NavigationOff tells
 * whether the check has locked all four navigation buttons.
 */
#include "CheckLANWorkTask.h"
#include "OFDTemplates.h"
#include "TestRegistry.h"
#include "WizardWindow.h"
#include "fmuCheckEthernet.h"
#include "fmuEthernetParams.h"
#include "fmuFinalMessage.h"
#include "fmuOFDExchangeState.h"
#include "fmuOFDParams.h"
#include "fmuSearchDevice.h"
#include "fmuSelectNetType.h"
#include "fmuSelectWorkType.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QThread>
#include <QTreeWidget>

// The link to the operator set up as a user does it, over Ethernet with DHCP, from the operation choice
// on: the register found on COM1 restarts with the settings written, and the check finds it there.
class TestNetworkSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ethernetFromOperationChoiceToTheEnd();
    void closingDuringTheDHCPWaitStopsTheCheck();
    void aBoxNamingAFieldLeavesTheFocusThere();

private:
    // Up to the operator's page, as the register has its settings.
    void ReachOFDParams(TWizardWindow &w);
    // Up to the Ethernet page, its settings as the register has them.
    void ReachEthernetParams(TWizardWindow &w);
    template <class P> static bool NextTo(TWizardWindow &w)
    {
        w.ClickNext();
        if (!w.Boxes.Errors.isEmpty())
            qWarning() << w.Boxes.Errors;
        return w.Boxes.Errors.isEmpty() && w.Shows<P>();
    }
    static bool NavigationOff(TWizardWindow &w)
    {
        // True only while all four buttons are disabled, as they are while the check runs.
        return !w.Button("btnPrev")->isEnabled() && !w.Button("btnNext")->isEnabled() && !w.Button("btnHome")->isEnabled()
               && !w.Button("btnMenu")->isEnabled();
    }

    // Held by pointer so each init creates a fresh folder and cleanup deletes it after the setting
    // is cleared.
    std::unique_ptr<QTemporaryDir> FTemplates;
};

void TestNetworkSetup::init()
{
    FTemplates = std::make_unique<QTemporaryDir>();
    SetTemplatesDataFolder(FTemplates->path());
}

void TestNetworkSetup::cleanup()
{
    SetTemplatesDataFolder(QString());
    FTemplates.reset();
}

void TestNetworkSetup::ReachOFDParams(TWizardWindow &w)
{
    w.Main();
    // Two plain clicks lead from the connection page through the port type to the search, without
    // checking the page reached.
    w.ClickNext();
    w.ClickNext();
    auto *devices = w.Control<QTreeWidget, TfmSearchDevice>("lvDevices");
    const auto com1 = [devices] { return devices->findItems(QStringLiteral("ЭМУЛЯТОР-Ф 04, COM1"), Qt::MatchStartsWith); };
    QTRY_VERIFY_WITH_TIMEOUT(!com1().isEmpty(), 10000);
    devices->setCurrentItem(com1().first());
    QVERIFY(NextTo<TfmSelectWorkType>(w));
    auto *operations = w.Control<QListWidget, TfmSelectWorkType>("listBox");
    // The text is checked before row 5 is selected, so a reordered list fails here instead of
    // starting some other operation.
    QCOMPARE(operations->item(5)->text(), "Настройка связи с ОФД");
    operations->setCurrentRow(5);
    QVERIFY(NextTo<TfmOFDParams>(w));
}

void TestNetworkSetup::ReachEthernetParams(TWizardWindow &w)
{
    ReachOFDParams(w);
    w.Control<QLineEdit, TfmOFDParams>("edtOFDName")->setText(QStringLiteral("ОФД-Я"));
    w.Control<QLineEdit, TfmOFDParams>("edtOFDUrl")->setText(QStringLiteral("ofd.example"));
    w.Control<QLineEdit, TfmOFDParams>("edtINNOFD")->setText(QStringLiteral("7704358518"));
    w.Control<QLineEdit, TfmOFDParams>("edtSenderEmail")->setText(QStringLiteral("shop@mail.ru"));
    QVERIFY(NextTo<TfmSelectNetType>(w));
    QVERIFY(NextTo<TfmEthernetParams>(w));
    // DHCP on and port 7778 are the settings the register already has.
    QVERIFY((w.Control<QCheckBox, TfmEthernetParams>("chkDHCP"))->isChecked());
    QCOMPARE((w.Control<QLineEdit, TfmEthernetParams>("edtTCPPort"))->text(), "7778");
}

void TestNetworkSetup::ethernetFromOperationChoiceToTheEnd()
{
    TWizardWindow w;
    ReachEthernetParams(w);
    QVERIFY(NextTo<TfmCheckEthernet>(w));
    // Entering the check shows exactly one information box.
    QCOMPARE(w.Boxes.Informations.size(), 1);
    QVERIFY(NavigationOff(w));
    auto *status = w.Control<QLabel, TfmCheckEthernet>("lblStatus");
    // Next comes back on when the check ends.
    QTRY_VERIFY_WITH_TIMEOUT(w.Button("btnNext")->isEnabled(), 10000);
    QCOMPARE(status->text(), "Связь успешно установлена: 127.0.0.1:7778\r\nНажмите \"Далее\"");
    // At the end of the check, focus moves to Next.
    QCOMPARE(w.Main().focusWidget(), w.Button("btnNext"));
    QVERIFY(w.Button("btnPrev")->isEnabled());
    QVERIFY(w.Button("btnHome")->isEnabled());
    QVERIFY(w.Button("btnMenu")->isEnabled());
    QVERIFY(NextTo<TfmOFDExchangeState>(w));
    QCOMPARE((w.Control<QLabel, TfmOFDExchangeState>("lblInfo"))->text(), "Все документы успешно отправлены в ОФД\r\nНажмите \"Далее\"");
    QVERIFY(NextTo<TfmFinalMessage>(w));
}

// The box that names a field leaves the focus there, where the user mends it, on the page kept.
void TestNetworkSetup::aBoxNamingAFieldLeavesTheFocusThere()
{
    TWizardWindow w;
    ReachOFDParams(w);
    // Focus is put on Next first, so the check shows that the error box moves focus away from the
    // button.
    w.Button("btnNext")->setFocus();
    w.ClickNext();
    // The OFD name was left empty.
    QCOMPARE(w.Boxes.Errors, QStringList{"Введите значение \"Имя ОФД\"!"});
    QVERIFY(w.Shows<TfmOFDParams>());
    QCOMPARE(w.Main().focusWidget(), (w.Control<QLineEdit, TfmOFDParams>("edtOFDName")));

    w.Boxes.Errors.clear();
    w.Control<QLineEdit, TfmOFDParams>("edtOFDName")->setText(QStringLiteral("ОФД-Я"));
    w.Control<QLineEdit, TfmOFDParams>("edtOFDUrl")->setText(QStringLiteral("ofd.example"));
    w.Control<QLineEdit, TfmOFDParams>("edtINNOFD")->setText(QStringLiteral("7704358518"));
    w.Control<QLineEdit, TfmOFDParams>("edtSenderEmail")->setText(QStringLiteral("shop@mail.ru"));
    QVERIFY(NextTo<TfmSelectNetType>(w));
    QVERIFY(NextTo<TfmEthernetParams>(w));
    // DHCP was on, so the click turns it off and the static address fields are used.
    w.Control<QCheckBox, TfmEthernetParams>("chkDHCP")->click();
    w.Control<QLineEdit, TfmEthernetParams>("ipStatic")->setText(QStringLiteral("192.168.1.10"));
    w.Control<QLineEdit, TfmEthernetParams>("ipMask")->setText(QStringLiteral("255.255.255.254"));
    w.Control<QLineEdit, TfmEthernetParams>("ipGateway")->setText(QStringLiteral("0.0.0.0"));
    w.Button("btnNext")->setFocus();
    w.ClickNext();
    // Only the mask is named in the error, although the gateway is 0.0.0.0.
    QCOMPARE(w.Boxes.Errors, QStringList{"Некорректное значение в поле \"Маска\""});
    QVERIFY(w.Shows<TfmEthernetParams>());
    QCOMPARE(w.Main().focusWidget(), (w.Control<QLineEdit, TfmEthernetParams>("ipMask")));
}

// The window frees the wizard's driver control as it goes; the check reading the register's tables
// through it must have ended by then.
void TestNetworkSetup::closingDuringTheDHCPWaitStopsTheCheck()
{
    TWizardWindow w;
    ReachEthernetParams(w);
    TfmCheckEthernet *check = w.Page<TfmCheckEthernet>();
    // It is set by the check's thread inside the sleep hook and read by the wait on this thread.
    std::atomic<bool> waiting{false};
    // The register's first wait for its address lasts until the check is stopped.
    SetSleepFunction([check, &waiting](int) {
        TTaskState &state = check->Task().State();
        if (state.Text() != QStringLiteral("Ожидание получения IP адреса..."))
            return;
        waiting = true;
        QDeadlineTimer limit(10000);
        while (!state.StopFlag() && !limit.hasExpired())
            QThread::yieldCurrentThread();
    });
    QVERIFY(NextTo<TfmCheckEthernet>(w));
    // Waits until the check is held inside that wait.
    QTRY_VERIFY_WITH_TIMEOUT(waiting, 10000);
    QVERIFY(NavigationOff(w));

    // Closing must have stopped the task by the time it returns: it is no longer started, its
    // state reads cancelled, and Disconnect is the last call.
    w.Main().close();
    QVERIFY(!check->Task().Started());
    QCOMPARE(check->Task().State().Text(), "Операция отменена");
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), "c1 call Disconnect = 0");
    // The blocking hook holds a pointer to this page and a reference to the local flag, so it is
    // replaced with one that returns at once.
    SetSleepFunction([](int) {});
}

REGISTER_TEST(TestNetworkSetup)
#include "tst_NetworkSetup.moc"
