#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

struct TSensors
{
    bool In;
    bool Out;
    bool operator==(const TSensors &) const = default;
};

TSensors Sensors(TTarvin &driver)
{
    if (driver.GetECRStatus() != 0)
        return {};
    return {driver.PresenterIn(), driver.PresenterOut()};
}

int Output(TTarvin &driver, int type)
{
    driver.ReceiptOutputType = type;
    return driver.OutputReceipt();
}

int PrintLine(TTarvin &driver)
{
    driver.StringForPrinting = QStringLiteral("Строка");
    return driver.PrintString();
}

} // namespace

// The receipt presenter of a model whose parameter 17 says it has one, and the status a register
// working as an IBM printer reads off its state.
class TestPresenterModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { SetNowFunction({}); }
    void presenterFollowsThePaper();
    void modelWithoutPresenterRefuses();
    void ibmStatusReadsTheRegistersState();
};

void TestPresenterModel::init()
{
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
    Emulator().Reset();
    RegisterEmulatedTarvin();
}

void TestPresenterModel::presenterFollowsThePaper()
{
    TTarvin driver;
    QCOMPARE(Output(driver, 0), 8);  // nothing printed, nothing to hand out
    QCOMPARE(PrintLine(driver), 0);
    QCOMPARE(Sensors(driver), (TSensors{true, false}));
    QCOMPARE(Output(driver, 1), 0);  // held: still at the entrance
    QCOMPARE(Sensors(driver), (TSensors{true, false}));
    QCOMPARE(driver.CloseScreen(), 0);
    QCOMPARE(Output(driver, 2), 88);  // the shutter is in the way
    QCOMPARE(driver.OpenScreen(), 0);
    QCOMPARE(Output(driver, 2), 0);
    QCOMPARE(Sensors(driver), (TSensors{false, true}));
    QCOMPARE(Output(driver, 0), 0);  // the customer gets what waited in the exit
    QCOMPARE(Sensors(driver), (TSensors{false, false}));
    QCOMPARE(Output(driver, 3), 51);
}

void TestPresenterModel::modelWithoutPresenterRefuses()
{
    Emulator().Reset(ModelProfile(QStringLiteral("fs-old")));
    RegisterEmulatedTarvin();
    TTarvin driver;
    QCOMPARE(PrintLine(driver), 0);
    QCOMPARE(Output(driver, 0), 55);
    QCOMPARE(driver.OpenScreen(), 55);
    QCOMPARE(driver.CloseScreen(), 55);
    QCOMPARE(Sensors(driver), (TSensors{false, false}));
}

// A shift opened at noon and one sale of 100 in cash.
void TestPresenterModel::ibmStatusReadsTheRegistersState()
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin driver;
    QCOMPARE(driver.GetIBMStatus(), 0);
    QCOMPARE(driver.IBMSessionYear(), 0);
    QCOMPARE(driver.IBMFlags() & 0x08, 0);
    QCOMPARE(driver.OpenSession(), 0);
    QCOMPARE(OpenReceiptWithItem(), 0);
    driver.Summ1 = Currency::FromInt(100);
    QCOMPARE(driver.FNCloseCheckEx(), 0);

    QCOMPARE(driver.GetIBMStatus(), 0);
    QCOMPARE(driver.OperatorNumber(), 30);
    QCOMPARE(driver.IBMLastSaleReceiptNumber(), 1);
    QCOMPARE(driver.IBMLastBuyReceiptNumber(), 0);
    QCOMPARE(driver.IBMDocumentNumber(), Emulator().DefaultRegister()->State().LastDocumentNumber());
    const QList<int> start{driver.IBMSessionDay(), driver.IBMSessionMonth(), driver.IBMSessionYear(),
                           driver.IBMSessionHour(), driver.IBMSessionMin(), driver.IBMSessionSec()};
    QCOMPARE(start, (QList<int>{1, 6, 26, 12, 0, 0}));
    QCOMPARE(driver.Summ1(), Currency::FromInt(100));
    QCOMPARE(driver.IBMFlags(), 0x02 | 0x04 | 0x08);  // no factory number programmed yet
    QCOMPARE(driver.IBMStatusByte1(), 0x03);
    QCOMPARE(driver.GetShortIBMStatus(), 0);
    QCOMPARE(driver.IBMFlags(), 1);
}

REGISTER_TEST(TestPresenterModel)
#include "tst_PresenterModel.moc"
