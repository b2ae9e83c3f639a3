/*
 * Exercises the cash-registers page through a page harness that presses its buttons against the
 * emulator and then compares the memo lines, the driver call record and the button states. Each
 * test builds a fresh TCashTotalizerPage. Before pressing, it may seed the emulator's default
 * register state or queue result codes on the script, and afterwards it reads back Memo, Record,
 * Calls and Boxes. The formatting helper CashRegisterContent is also called directly, with a
 * driver whose PointPosition is set.
 */
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "fmuCashTotalizer.h"

#include <QPushButton>
#include <QTest>

namespace {

// Builds the harness over the receipts-printing page groups on the page titled "Денежные
// регистры". Stop finds the abort button by its caption, so tests can check that it is disabled
// again once a listing ends.
struct TCashTotalizerPage : TPageHarness
{
    TCashTotalizerPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Денежные регистры")) {}
    QPushButton *Stop() const { return Button(QStringLiteral("Прервать")); }
};

// Ruler expected as the third memo line, under the heading of each cash listing.
const QString CashRule = QStringLiteral(" ------------------------------------------------------");

} // namespace

// The page "Денежные регистры": the cash registers, the extended ones, and the receipt counters set
// from the fiscal storage's.
class TestCashTotalizerPage : public QObject
{
    Q_OBJECT

private slots:
    void cashListListsEveryRegister();
    void cashListWritesAnyFailure51Included();
    void extendedListListsEveryRegister();
    void contentOfARegister_data();
    void contentOfARegister();
    void synchronisingLeavesTheMemo();
};

void TestCashTotalizerPage::cashListListsEveryRegister()
{
    TCashTotalizerPage h;
    // The raw content is ten thousand times the amount, so 12345000 is 1234.50, which the memo
    // shows as "1234,50".
    Emulator().DefaultRegister()->State().CashRegisters[241] = Currency::FromRaw(12345000);
    QVERIFY(h.Press(QStringLiteral("Прочитать денежные регистры")));
    const QStringList memo = h.Memo();
    // Three header lines (blank, heading, ruler) come first, then one line for each register 0 to
    // 255, giving 3 + 256.
    QCOMPARE(memo.size(), 3 + 256);
    QCOMPARE(memo.mid(0, 4), QStringList({"", " ДЕНЕЖНЫЕ РЕГИСТРЫ:", CashRule,
                                          "   0.Приход по отделу 1                                       : 0,00"}));
    // Register n's line sits at index 3 + n, past the three header lines.
    QCOMPARE(memo[3 + 241], QStringLiteral(" 241.Накопление наличности в кассе                            : 1234,50"));
    QCOMPARE(memo.constLast(), QStringLiteral(" 255.Денежный регистр 255                                     : 0,00"));
    // Each register is read by setting RegisterNumber and then calling GetCashReg, in ascending
    // order.
    QCOMPARE(h.Record().mid(0, 4), QStringList({"set RegisterNumber := 0", "call GetCashReg = 0", "set RegisterNumber := 1",
                                                "call GetCashReg = 0"}));
    // After the loop ends, the abort button is disabled and the page's buttons are enabled again.
    QVERIFY(!h.Stop()->isEnabled());
    QVERIFY(h.ButtonsEnabled());
}

// Unlike the operation registers' list, 51 is no quiet end here.
void TestCashTotalizerPage::cashListWritesAnyFailure51Included()
{
    TCashTotalizerPage h;
    // Register 0 answers 0 and register 1 answers 51, which must stop the listing.
    h.Script().QueueCodes(TTarvinMethod::GetCashReg, {0, 51});
    QVERIFY(h.Press(QStringLiteral("Прочитать денежные регистры")));
    QCOMPARE(h.Record(), QStringList({"set RegisterNumber := 0", "call GetCashReg = 0", "set RegisterNumber := 1",
                                      "call GetCashReg = 51"}));
    // Only register 0's line is written, followed by the abort text carrying the code and its
    // description; no error box is raised.
    QCOMPARE(h.Memo(), QStringList({"", " ДЕНЕЖНЫЕ РЕГИСТРЫ:", CashRule,
                                    "   0.Приход по отделу 1                                       : 0,00",
                                    "<Прервано в результате ошибки: 51 Некорректные параметры в команде>"}));
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// Needs the emulator's extended cash registers 4096 to 4490 (GetCashRegEx, NameCashRegEx), a fresh
// register's all empty; a count register's content is a whole number, a four-digit number overflows
// its column.
void TestCashTotalizerPage::extendedListListsEveryRegister()
{
    TCashTotalizerPage h;
    QVERIFY(h.Press(QStringLiteral("Прочитать расширенные регистры (К)")));
    // The extended listing starts at 4096 and reads through GetCashRegEx.
    QCOMPARE(h.Record().mid(0, 2), QStringList({"set RegisterNumber := 4096", "call GetCashRegEx = 0"}));
    // One call per register from 4096 to 4490 inclusive, which is 395 calls.
    QCOMPARE(h.Calls().size(), 4490 - 4096 + 1);
    const QStringList memo = h.Memo();
    QCOMPARE(memo.mid(0, 3), QStringList({"", " ДЕНЕЖНЫЕ РЕГИСТРЫ (К):", CashRule}));
    // Three header lines plus 395 register lines.
    QCOMPARE(memo.size(), 3 + 395);
    QVERIFY(memo[3].startsWith(QLatin1String(" 4096.")) && memo[3].endsWith(QLatin1String(" : 0,00")));
    // 4228 is a count register, so its content is a whole number printed without decimals.
    QVERIFY(memo[3 + 4228 - 4096].startsWith(QLatin1String(" 4228.")) && memo[3 + 4228 - 4096].endsWith(QLatin1String(" : 0")));
    QVERIFY(memo.constLast().startsWith(QLatin1String(" 4490.")));
}

void TestCashTotalizerPage::contentOfARegister_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<qint64>("raw");  // the content times 10000
    QTest::addColumn<QString>("text");
    // Raw 12345000 / 10000 = 1234.5, shown with two decimals as "1234,50"; 30000 is "3,00" for an
    // amount register but "3" for a count register.
    QTest::newRow("a cash register: an amount") << 241 << qint64(12345000) << "1234,50";
    QTest::newRow("an extended register: an amount") << 4096 << qint64(30000) << "3,00";
    QTest::newRow("the first count register") << 4228 << qint64(30000) << "3";
    // Raw 26000 is 2.6, and a count register rounds it to 3 rather than cutting it to 2.
    QTest::newRow("the last count register, rounded") << 4361 << qint64(26000) << "3";
    // 4231 lies between 4228 and 4361 yet shows an amount, so not every number in that span is a
    // count register.
    QTest::newRow("between two count registers: an amount") << 4231 << qint64(30000) << "3,00";
    // Raw -30000 keeps its sign: "-3".
    QTest::newRow("a negative count") << 4345 << qint64(-30000) << "-3";
}

void TestCashTotalizerPage::contentOfARegister()
{
    QFETCH(int, number);
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    TCashTotalizerPage h;
    TDriver &d = Driver();
    d.PointPosition = true;  // amounts with two decimals
    // The formatter is called directly with the register number and a Currency built from the raw
    // value.
    QCOMPARE(CashRegisterContent(d, number, Currency::FromRaw(raw)), text);
}

void TestCashTotalizerPage::synchronisingLeavesTheMemo()
{
    TCashTotalizerPage h;
    // A memo line set in advance shows that synchronising neither clears nor appends to the memo,
    // on success or on failure.
    h.SetMemo({"прежнее"});
    QVERIFY(h.Press(QStringLiteral("Синхронизировать регистры с счетчиками ФН")));
    // A single FNCountersSync call, with no property set before it.
    QCOMPARE(h.Record(), QStringList({"call FNCountersSync = 0"}));
    QCOMPARE(h.Memo(), QStringList({"прежнее"}));
    // A queued 80 makes the second sync fail; the memo still stays as it was and no error box
    // appears.
    h.Script().QueueCodes(TTarvinMethod::FNCountersSync, {80});
    QVERIFY(h.Press(QStringLiteral("Синхронизировать регистры с счетчиками ФН")));
    QCOMPARE(h.Memo(), QStringList({"прежнее"}));
    QVERIFY(!h.Stop()->isEnabled());
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

REGISTER_TEST(TestCashTotalizerPage)

#include "tst_fmuCashTotalizer.moc"
