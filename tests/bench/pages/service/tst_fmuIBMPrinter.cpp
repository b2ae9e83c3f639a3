/*
 * Tests the "Принтер IBM" service page through the page harness: each test builds a fresh page,
 * presses a button by its caption, then checks the recorded driver calls, the memo and the result.
 * The two status requests share one set of checks as data rows, once on success and once with a
 * failing code queued in the emulator script. The clear button is checked to reach no driver
 * method at all.
 */
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

struct TIBMPrinterPage : TPageHarness
{
    TIBMPrinterPage() : TPageHarness(ServicePageGroups(), QStringLiteral("Принтер IBM")) {}
};

} // namespace

// The page "Принтер IBM" on the emulated register; the lines themselves are the report's tests.
class TestIBMPrinterPage : public QObject
{
    Q_OBJECT

private slots:
    void statusFillsTheMemo_data();
    void statusFillsTheMemo();
    void failureLeavesTheMemoEmpty_data();
    void failureLeavesTheMemoEmpty();
    void clearCallsNothing();
};

void TestIBMPrinterPage::statusFillsTheMemo_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("first");
    // Each row pairs a caption with the single call line the recorder should hold and the memo's
    // first line; "= 0" is the result recorded with the call.
    QTest::newRow("long") << "Длинный запрос" << "call GetIBMStatus = 0" << "30         Номер оператора";
    QTest::newRow("short") << "Краткий запрос" << "call GetShortIBMStatus = 0" << "Номер оператора: 30";
}

void TestIBMPrinterPage::statusFillsTheMemo()
{
    QFETCH(QString, caption);
    QFETCH(QString, call);
    QFETCH(QString, first);
    TIBMPrinterPage h;
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(), QStringList{call});
    QCOMPARE(h.Memo().first(), first);
    // Both request kinds must show status byte 1 in decimal and hex; contains() finds the line
    // anywhere in the memo.
    QVERIFY(h.Memo().contains(QStringLiteral("Байт состояния 1: 3 = 0x3h")));
    QCOMPARE(h.Memo().last(), QStringLiteral("-------------------------------------"));
    QVERIFY(h.ButtonsEnabled());
}

void TestIBMPrinterPage::failureLeavesTheMemoEmpty_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("method");
    QTest::newRow("long") << "Длинный запрос" << int(TTarvinMethod::GetIBMStatus);
    QTest::newRow("short") << "Краткий запрос" << int(TTarvinMethod::GetShortIBMStatus);
}

void TestIBMPrinterPage::failureLeavesTheMemoEmpty()
{
    QFETCH(QString, caption);
    QFETCH(int, method);
    TIBMPrinterPage h;
    // The memo is seeded first, so an empty memo after the press proves the page cleared it on
    // failure.
    h.SetMemo({QStringLiteral("прежнее")});
    // One queued -1 makes only the next call of that method fail; it must surface through
    // LastResult, with no error box.
    h.Script().QueueCodes(TTarvinMethod(method), {-1});
    QVERIFY(h.Press(caption));
    QCOMPARE(h.LastResult(), -1);
    QVERIFY(h.Memo().isEmpty());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestIBMPrinterPage::clearCallsNothing()
{
    TIBMPrinterPage h;
    h.SetMemo({QStringLiteral("прежнее")});
    QVERIFY(h.Press(QStringLiteral("Очистить")));
    // Clearing reaches no driver method and only empties the memo.
    QVERIFY(h.Record().isEmpty());
    QVERIFY(h.Memo().isEmpty());
}

REGISTER_TEST(TestIBMPrinterPage)
#include "tst_fmuIBMPrinter.moc"
