/*
 * Tests the "Презентер" page, which drives the receipt presenter's output modes, its shutter and
 * its two paper sensors. The button rows go through AddPressRows and the harness's Verify, each on
 * a fresh page. The sensor test prints a line through the driver to put paper in, then moves it
 * out with the fixing output mode, and the failure test queues an error code for the status call.
 */
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QTest>

namespace {

struct TPresenterPage : TPageHarness
{
    TPresenterPage() : TPageHarness(ServicePageGroups(), QStringLiteral("Презентер")) {}
};

} // namespace

// The page "Презентер": output modes, the shutter and the two paper sensors.
class TestPresenterPage : public QObject
{
    Q_OBJECT

private slots:
    void buttonsSetTheModeAndCall_data();
    void buttonsSetTheModeAndCall();
    void sensorsFollowThePrintedReceipt();
    void failedStatusLeavesTheMemoEmpty();
};

// Nothing printed yet: the presenter has nothing to move, and the code goes to the info panel only.
void TestPresenterPage::buttonsSetTheModeAndCall_data()
{
    // With nothing printed OutputReceipt answers 8 in each mode 0, 1 and 2; the third field is
    // empty except in the status row, where it holds the two sensor lines.
    AddPressRows({
        {"Выдать чек", {"set ReceiptOutputType := 0", "call OutputReceipt = 8"}, ""},
        {"Фиксировать чек", {"set ReceiptOutputType := 1", "call OutputReceipt = 8"}, ""},
        {"Выдать чек с фиксацией", {"set ReceiptOutputType := 2", "call OutputReceipt = 8"}, ""},
        {"Открыть заслонку", {"call OpenScreen = 0"}, ""},
        {"Закрыть заслонку", {"call CloseScreen = 0"}, ""},
        {"Получить состояние", {"call GetECRStatus = 0"},
         "Бумага на входе в накопитель [нет]\nБумага на выходе из накопителя [нет]"},
    });
}

void TestPresenterPage::buttonsSetTheModeAndCall()
{
    QFETCH(TPress, press);
    TPresenterPage h;
    h.Verify(press);
}

void TestPresenterPage::sensorsFollowThePrintedReceipt()
{
    TPresenterPage h;
    Driver().StringForPrinting = QStringLiteral("Чек");
    // Printing a line leaves paper at the entrance sensor; output with fixation then moves it to
    // the exit sensor.
    QCOMPARE(Driver().PrintString(), 0);
    QVERIFY(h.Press(QStringLiteral("Получить состояние")));
    QCOMPARE(h.Memo(), QStringList({"Бумага на входе в накопитель [да]", "Бумага на выходе из накопителя [нет]"}));
    QVERIFY(h.Press(QStringLiteral("Выдать чек с фиксацией")));
    QCOMPARE(h.LastResult(), 0);
    QVERIFY(h.Press(QStringLiteral("Получить состояние")));
    QCOMPARE(h.Memo(), QStringList({"Бумага на входе в накопитель [нет]", "Бумага на выходе из накопителя [да]"}));
}

void TestPresenterPage::failedStatusLeavesTheMemoEmpty()
{
    TPresenterPage h;
    // The memo is seeded so an empty memo afterwards shows the page cleared it on failure.
    h.SetMemo({QStringLiteral("прежнее")});
    h.Script().QueueCodes(TTarvinMethod::GetECRStatus, {-1});
    QVERIFY(h.Press(QStringLiteral("Получить состояние")));
    QCOMPARE(h.LastResult(), -1);
    // The failed status clears the memo and the page shows no error box; the code is only reported
    // through the result.
    QVERIFY(h.Memo().isEmpty());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

REGISTER_TEST(TestPresenterPage)
#include "tst_fmuPresenter.moc"
