/*
 * Tests the page that prints the fixed test receipt on the emulated register. Each test sets the
 * sale and line counts, presses the button by its caption, and checks either the full record of
 * property sets and calls or only the call list. It also checks that the buttons are enabled again
 * and that no error box appeared. TFixedReceiptPage makes the default register fiscal and sends
 * the page's pauses to a counter. The last test builds a full main window instead, so it can read
 * the window's info panel.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "bench/core/fmuMain.h"
#include "bench/core/untDriver.h"
#include "fmuTestReceipt.h"
#include "untUtil.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TFixedReceiptPage : TPageHarness
{
    TFixedReceiptPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Тестовый чек"))
    {
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        // Each pause the page asks for is added to Slept, so a test can check the total time the
        // page would have waited.
        SetSleepFunction([this](int ms) { Slept += ms; });
    }
    // An empty function restores the default sleep, so no later test keeps a lambda that captures
    // this destroyed harness.
    ~TFixedReceiptPage() { SetSleepFunction({}); }

    int Slept = 0;
};

} // namespace

// The fixed test receipt "Тестовый чек".
class TestTestReceipt : public QObject
{
    Q_OBJECT

private slots:
    void salesWithTheirLines();
    void noSalesClosesAlone();
    void openReceiptIsCancelledFirst();
    void failedSaleUnlocksThePort();
    void refusalStaysInTheInfoPanel();
};

void TestTestReceipt::salesWithTheirLines()
{
    TFixedReceiptPage h;
    h.SetText(QStringLiteral("seSaleCount"), QStringLiteral("2"));
    h.SetText(QStringLiteral("seLineCount"), QStringLiteral("1"));
    QVERIFY(h.Press(QStringLiteral("Тестовый чек")));
    // Every sale sends the same fixed item after waiting for the printer: price 0.01, quantity
    // 0.001, department 1 and no tax groups.
    const QStringList sale{"call WaitForPrinting = 0", "set Price := Currency(0.01)", "set Quantity := Double(0.001)",
                           "set Department := 1",      "set Tax1 := 0",      "set Tax2 := 0",
                           "set Tax3 := 0",            "set Tax4 := 0"};
    // This is two sales of one line each. Each sale is named by its number, and its line is
    // printed on the receipt ribbon only. The receipt then closes with a zero Summ1 and an empty
    // string, and the port is unlocked last.
    QCOMPARE(h.Record(), QStringList({"call LockPort = 0", "call GetECRStatus = 0"})
                             + sale
                             + QStringList({"set StringForPrinting := \"Продажа № 1\"", "call Sale = 0",
                                            "set UseJournalRibbon := False", "set UseReceiptRibbon := True",
                                            "set StringForPrinting := \"Продажа № 1, строка 1\"",
                                            "call PrintString = 0"})
                             + sale
                             + QStringList({"set StringForPrinting := \"Продажа № 2\"", "call Sale = 0",
                                            "set UseJournalRibbon := False", "set UseReceiptRibbon := True",
                                            "set StringForPrinting := \"Продажа № 2, строка 1\"",
                                            "call PrintString = 0", "set Summ1 := Currency(0)",
                                            "set StringForPrinting := \"\"", "call CloseCheck = 0",
                                            "call UnlockPort = 0"}));
    // Once the run is over, the page's buttons are enabled again.
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestTestReceipt::noSalesClosesAlone()
{
    TFixedReceiptPage h;
    h.SetText(QStringLiteral("seSaleCount"), QStringLiteral("0"));
    QVERIFY(h.Press(QStringLiteral("Тестовый чек")));
    // No receipt is open: the register's answer ends the press.
    QCOMPARE(h.Calls(), QStringList({"LockPort = 0", "GetECRStatus = 0", "CloseCheck = 88", "UnlockPort = 0"}));
    QVERIFY(h.ButtonsEnabled());
}

void TestTestReceipt::openReceiptIsCancelledFirst()
{
    TFixedReceiptPage h;
    // This driver opens a receipt before the press, and the page cancels it with
    // SysAdminCancelCheck before making its own sale.
    TTarvin driver;
    driver.CheckType = 0;
    QCOMPARE(driver.OpenCheck(), 0);
    h.SetText(QStringLiteral("seSaleCount"), QStringLiteral("1"));
    // With zero lines per sale, no PrintString follows the Sale.
    h.SetText(QStringLiteral("seLineCount"), QStringLiteral("0"));
    QVERIFY(h.Press(QStringLiteral("Тестовый чек")));
    QCOMPARE(h.Calls(), QStringList({"LockPort = 0", "GetECRStatus = 0", "SysAdminCancelCheck = 0",
                                     "WaitForPrinting = 0", "Sale = 0", "CloseCheck = 0", "UnlockPort = 0"}));
}

void TestTestReceipt::failedSaleUnlocksThePort()
{
    TFixedReceiptPage h;
    // Sale answers 80 a hundred times, more often than the page retries. The page gives up on the
    // last 80 and still unlocks the port.
    h.Script().QueueCodes(TTarvinMethod::Sale, QList<int>(100, 80));
    QVERIFY(h.Press(QStringLiteral("Тестовый чек")));
    QCOMPARE(h.Calls().mid(h.Calls().size() - 2), QStringList({"Sale = 80", "UnlockPort = 0"}));
    // The pauses between the repeated Sale calls add up to 3000 ms.
    QCOMPARE(h.Slept, 3000);
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// A register not registered refuses the first sale: the run ends there, and the main window's info
// panel shows the refusal, not the 0 of the port's unlock that follows it.
void TestTestReceipt::refusalStaysInTheInfoPanel()
{
    // This harness is used only to read the recorder and the error boxes; the press itself goes
    // through the main window built below.
    TPageHarness h(ReceiptsPrintingPageGroups(), QStringLiteral("Тестовый чек"));
    QTemporaryDir dir;
    // The window's settings go to a file in a temporary directory, and the scope guard clears that
    // path on every exit from the test.
    SetBenchSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    const auto restore = qScopeGuard([] { SetBenchSettingsFile({}); });
    TfmMain window(ReceiptsPrintingPageGroups());
    auto *page = window.Pages().PageByClass<TfmTestReceipt>();
    // Calls made while the window was built are cleared, so Calls holds only those of the click.
    Emulator().Recorder().Clear();
    page->findChild<QPushButton *>(QStringLiteral("btnTestReceipt"))->click();
    // MakeRegisterFiscal is not called here, so the first Sale answers 2. The run stops without
    // CloseCheck but still unlocks the port.
    QCOMPARE(h.Calls(), QStringList({"LockPort = 0", "GetECRStatus = 0", "WaitForPrinting = 0", "Sale = 2",
                                     "UnlockPort = 0"}));
    // The panel shows the code in brackets, followed by the register's message for that code.
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("edtResult"))->text(), "(2) ФН: Неверное состояние ФН");
    QCOMPARE(h.Boxes().Errors, QStringList());
}

REGISTER_TEST(TestTestReceipt)

#include "tst_fmuTestReceipt.moc"
