/*
 * Checks the wizard controller as one object for the whole process. Calling it twice yields the
 * same instance. ClearRegParams resets the operation's entered fields but keeps the operation's
 * choices and the values read from the register. With no wizard window, the navigation calls
 * return quietly and page lookup finds nothing.
 */
#include "TestRegistry.h"
#include "untController.h"

#include <QTest>

// The wizard's shared state.
class TestController : public QObject
{
    Q_OBJECT

private slots:
    void oneControllerForTheProcess();
    void clearRegParamsEmptiesTheOperationsFields();
    void withoutAWindowTheStepsDoNothing();
};

void TestController::oneControllerForTheProcess()
{
    // Comparing the addresses of two calls shows that Controller() returns one shared instance
    // each time, so state set by one test is seen by later ones.
    QCOMPARE(&Controller(), &Controller());
}

void TestController::clearRegParamsEmptiesTheOperationsFields()
{
    TRegParams &p = Controller().RegParams;
    // Starts from default parameters and then marks every field, so that each check below tells a
    // cleared field apart from one never touched.
    p = TRegParams();
    p.FirstTime = true;
    p.NewFN = true;
    p.OFDEnabled = true;
    // Every text gets the same non-empty value "x". A field left unchanged by the clear is then
    // still "x", and a cleared one is empty.
    for (QString *text : {&p.INN, &p.RNM, &p.User, &p.Cashier, &p.Address, &p.AutomatNumber, &p.TaxOfficeURL,
                          &p.SenderEmail, &p.PayPlace, &p.OFDName, &p.OFDUrl, &p.OFDINN, &p.OFDServer, &p.CashierINN,
                          &p.ZeltFactoryCode, &p.FNSerial, &p.KKTSerial, &p.ServerKM})
        *text = "x";
    p.TaxSystem = p.Agent = p.WorkMode = p.WorkModeEx = 1;
    p.ReasonCode = p.FFD = 2;
    p.OFDPort = 7777;
    p.PortKM = 7790;
    p.ReasonCodesEx = 0x80000000u;

    Controller().ClearRegParams();

    for (const QString &text : {p.INN, p.RNM, p.User, p.Cashier, p.Address, p.AutomatNumber, p.TaxOfficeURL,
                                p.SenderEmail, p.PayPlace, p.OFDName, p.OFDUrl, p.OFDINN, p.OFDServer, p.CashierINN})
        QVERIFY(text.isEmpty());
    // 255 is what the test expects in each of these six selection fields once nothing is chosen,
    // including the byte-sized ones widened to int here.
    for (int notChosen : {int(p.TaxSystem), int(p.Agent), int(p.WorkMode), int(p.WorkModeEx), p.ReasonCode, p.FFD})
        QCOMPARE(notChosen, 255);
    QCOMPARE(p.OFDPort, 0);
    // What the operation chose and what the register told stay.
    QVERIFY(p.FirstTime && p.NewFN && p.OFDEnabled);
    for (const QString &text : {p.ZeltFactoryCode, p.FNSerial, p.KKTSerial, p.ServerKM})
        QCOMPARE(text, "x");
    QCOMPARE(p.PortKM, 7790);
    QCOMPARE(p.ReasonCodesEx, 0x80000000u);
}

void TestController::withoutAWindowTheStepsDoNothing()
{
    // No window exists in this test, so it passes if these calls return without failing and the
    // lookup below yields null.
    Controller().Next();
    Controller().Home();
    Controller().EnableNext(false);
    QVERIFY(!Controller().FindPageByClass(&TParamPage::staticMetaObject));
}

REGISTER_TEST(TestController)
#include "tst_untController.moc"
