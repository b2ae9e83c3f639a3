/*
 * Tests the first page after the start page, where the user picks the kind of link to the register
 * and enters the system administrator password. The password test checks the defaults, the order
 * in which the entered password reaches the driver, and that the search page comes next. The other
 * tests check that the second item leads to the network settings page, and that an empty password
 * keeps the page open with an error box.
 */
#include "TestRegistry.h"
#include "WizardWindow.h"
#include "fmuSearchDevice.h"
#include "fmuSelectPortType.h"

#include <QLineEdit>
#include <QListWidget>

// The choice of the link and the password every later command goes with.
class TestSelectPortTypePage : public QObject
{
    Q_OBJECT

private slots:
    void passwordGoesToSysAdminThenToEveryCommand();
    void secondItemLeadsToTheNetwork();
    void passwordNotANumberKeepsThePage();

private:
    void ShowPage(TWizardWindow &w);
};

void TestSelectPortTypePage::ShowPage(TWizardWindow &w)
{
    w.Main();
    w.ClickNext();
    QVERIFY(w.Shows<TfmSelectPortType>());
}

void TestSelectPortTypePage::passwordGoesToSysAdminThenToEveryCommand()
{
    TWizardWindow w;
    ShowPage(w);
    auto *listBox = w.Control<QListWidget, TfmSelectPortType>("listBox");
    // The COM port item is chosen by default, and the password field starts at 30.
    QCOMPARE(listBox->currentRow(), 0);
    QCOMPARE(listBox->item(0)->text(), "COM-порт");
    QCOMPARE(listBox->item(1)->text(), "TCP (Ethernet, WiFi, RNDIS)");
    auto *edit = w.Control<QLineEdit, TfmSelectPortType>("edtSysAdminPassword");
    QCOMPARE(edit->text(), "30");

    edit->setText(QStringLiteral("25"));
    Emulator().Recorder().Clear();
    w.ClickNext();
    QVERIFY(w.Shows<TfmSearchDevice>());
    // The page writes SysAdminPassword, reads it back and passes the value read to Password, in
    // that order, before any other call.
    QCOMPARE(Emulator().Recorder().Lines().mid(0, 3),
             QStringList({"c1 set SysAdminPassword := 25", "c1 get SysAdminPassword = 25", "c1 set Password := 25"}));
}

void TestSelectPortTypePage::secondItemLeadsToTheNetwork()
{
    TWizardWindow w;
    ShowPage(w);
    w.Control<QListWidget, TfmSelectPortType>("listBox")->setCurrentRow(1);
    w.ClickNext();
    QVERIFY(w.Shows<TfmTCPParams>());
}

void TestSelectPortTypePage::passwordNotANumberKeepsThePage()
{
    TWizardWindow w;
    ShowPage(w);
    w.Control<QLineEdit, TfmSelectPortType>("edtSysAdminPassword")->clear();
    w.ClickNext();
    QVERIFY(w.Shows<TfmSelectPortType>());
    // Because the empty text is not an integer, the page shows the error and stays open.
    QCOMPARE(w.Boxes.Errors, QStringList({"\"\" не является целым числом"}));
}

REGISTER_TEST(TestSelectPortTypePage)
#include "tst_fmuSelectPortType.moc"
