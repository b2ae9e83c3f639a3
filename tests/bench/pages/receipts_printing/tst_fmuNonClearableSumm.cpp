/*
 * Tests the non-clearable sums page both through the harness, pressing buttons against the
 * emulator after seeding its default register state, and by calling AddNonClearableSummsEx
 * directly on a TMemoLines. Summs turns raw fixed-point values into a TNonClearableSumms, and
 * NoSumms is the block a fresh register prints for one receipt type. The four totals come from one
 * FNGetNonClearableSumm call. Per-type sums come from FNGetNonClearableSummEx after setting
 * CheckType, either for the chosen type or for types 1 to 4 in turn.
 */
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "ExtendedRegisters.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "fmuNonClearableSumm.h"

#include <QTest>

namespace {

// Harness opened on the page titled "Необнуляемые суммы".
struct TNonClearableSummPage : TPageHarness
{
    TNonClearableSummPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Необнуляемые суммы")) {}
};

// Ruler printed above each Total line and after each type's block in the all-types listing.
const QString SummRule = QStringLiteral("-------------------------");

// The sixteen sums of a receipt type of a fresh register, and their total.
const QStringList NoSumms = {"Summ1 : 0,00",  "Summ2 : 0,00",  "Summ3 : 0,00",  "Summ4 : 0,00",  "Summ5 : 0,00",
                             "Summ6 : 0,00",  "Summ7 : 0,00",  "Summ8 : 0,00",  "Summ9 : 0,00",  "Summ10: 0,00",
                             "Summ11: 0,00",  "Summ12: 0,00",  "Summ13: 0,00",  "Summ14: 0,00",  "Summ15: 0,00",
                             "Summ16: 0,00",  SummRule,            "Total : 0,00"};

// Fills the array from the front with Currency values built from the raws, so the list must be no
// longer than the array. Slots past the list keep their default, which the rows expect to print as
// 0,00, as the empty list in the no-name row shows.
TNonClearableSumms Summs(std::initializer_list<qint64> raws)
{
    TNonClearableSumms summs;
    std::transform(raws.begin(), raws.end(), summs.begin(), [](qint64 raw) { return Currency::FromRaw(raw); });
    return summs;
}

} // namespace

// The page "Необнуляемые суммы": the storage's totals, in all and per receipt type.
class TestNonClearableSummPage : public QObject
{
    Q_OBJECT

private slots:
    void totalsOfTheFourTypes();
    void summsOfOneType_data();
    void summsOfOneType();
    void oneTypeAsChosen();
    void everyTypeButTheCorrection();
    void aRefusedReadShowsNothing();
    void eachSumOnItsOwnLine_data();
    void eachSumOnItsOwnLine();
};

void TestNonClearableSummPage::totalsOfTheFourTypes()
{
    TNonClearableSummPage h;
    // NonClearable slots 0 to 3 are the four totals, printed in the order Приход, Возврат прихода,
    // Расход, Возврат расхода.
    Currency *totals = Emulator().DefaultRegister()->State().NonClearable;
    totals[0] = Currency::FromRaw(12345000);
    totals[3] = Currency::FromRaw(50);  // half a kopeck: rounded up from the fixed-point value
    QVERIFY(h.Press(QStringLiteral("Запрос необнуляемых сумм")));
    QCOMPARE(h.Record(), QStringList({"call FNGetNonClearableSumm = 0"}));
    // Raw 12345000 is 1234.50, and raw 50 is 0.005, which is shown as 0,01.
    QCOMPARE(h.Memo(), QStringList({"Приход: 1234,50", "Возврат прихода: 0,00", "Расход: 0,00", "Возврат расхода: 0,01"}));
}

void TestNonClearableSummPage::summsOfOneType_data()
{
    QTest::addColumn<int>("checkType");
    QTest::addColumn<TNonClearableSumms>("summs");
    QTest::addColumn<QStringList>("lines");
    // Raws are ten thousand per unit: 10000 is 1,00, 25000 is 2,50 and 1234500 is 123,45; the
    // fifth, 999999, lies past the four correction lines and is not printed.
    const TNonClearableSumms correction = Summs({10000, 25000, 0, 1234500, 999999});
    // Type 5 is the correction: four named lines under its heading, with no ruler and no total.
    QTest::newRow("a correction: its four, no total")
        << 5 << correction
        << QStringList{"Необн. суммы коррекции:", "Коррекция прихода         : 1,00", "Коррекция возврата прихода: 2,50",
                       "Коррекция расхода         : 0,00", "Коррекция возврата расхода: 123,45"};
    // In doubles the total is 2.0849999..., two kopecks and eight.
    QTest::newRow("a total added in fixed point")
        << 3
        << Summs({1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 5850})
        << QStringList{"Необн. суммы расхода:", "Summ1 : 0,10",  "Summ2 : 0,10",  "Summ3 : 0,10",  "Summ4 : 0,10",
                       "Summ5 : 0,10",          "Summ6 : 0,10",  "Summ7 : 0,10",  "Summ8 : 0,10",  "Summ9 : 0,10",
                       "Summ10: 0,10",          "Summ11: 0,10",  "Summ12: 0,10",  "Summ13: 0,10",  "Summ14: 0,10",
                       "Summ15: 0,10",          "Summ16: 0,59",  SummRule,            "Total : 2,09"};
    // Raw -12345 is -1.2345, so both the sum and the total show -1,23.
    QTest::newRow("a negative sum") << 2 << Summs({-12345})
                                    << QStringList{"Необн. суммы возврата прихода:", "Summ1 : -1,23"} + NoSumms.mid(1, 15)
                                           + QStringList{SummRule, "Total : -1,23"};
    // Type 6 has no name, so its heading keeps the colon after an empty name, followed by the
    // sixteen empty sums, the ruler and the total.
    QTest::newRow("a type of no name") << 6 << Summs({}) << QStringList{"Необн. суммы :"} + NoSumms;
}

void TestNonClearableSummPage::summsOfOneType()
{
    QFETCH(int, checkType);
    QFETCH(TNonClearableSumms, summs);
    QFETCH(QStringList, lines);
    TNonClearableSummPage russian;
    TMemoLines memo(24, 24);
    // Formats the given type's sums straight into memo, with no driver call.
    AddNonClearableSummsEx(memo, checkType, summs);
    QCOMPARE(memo.Lines(), lines);
}

// Needs the emulator's FNGetNonClearableSummEx for the receipt types 1 to 5.
void TestNonClearableSummPage::oneTypeAsChosen()
{
    TNonClearableSummPage h;
    // Choosing "Коррекция" in cbCheckType sends CheckType 5.
    h.SetText(QStringLiteral("cbCheckType"), QStringLiteral("Коррекция"));
    QVERIFY(h.Press(QStringLiteral("Запрос необнуляемых сумм (расш.)")));
    QCOMPARE(h.Record(), QStringList({"set CheckType := 5", "call FNGetNonClearableSummEx = 0"}));
    QCOMPARE(h.Memo(), QStringList({"Необн. суммы коррекции:", "Коррекция прихода         : 0,00",
                                    "Коррекция возврата прихода: 0,00", "Коррекция расхода         : 0,00",
                                    "Коррекция возврата расхода: 0,00"}));
}

// Needs the emulator's FNGetNonClearableSummEx for the receipt types 1 to 5.
void TestNonClearableSummPage::everyTypeButTheCorrection()
{
    TNonClearableSummPage h;
    QVERIFY(h.Press(QStringLiteral("Запрос всех необн. сумм (расш.)")));
    // The all-types button asks types 1 to 4 in order; the correction, type 5, is not requested.
    QCOMPARE(h.Record(), QStringList({"set CheckType := 1", "call FNGetNonClearableSummEx = 0", "set CheckType := 2",
                                      "call FNGetNonClearableSummEx = 0", "set CheckType := 3",
                                      "call FNGetNonClearableSummEx = 0", "set CheckType := 4",
                                      "call FNGetNonClearableSummEx = 0"}));
    // Each type's block is its heading, the sixteen sums, the ruler and the total, then one more
    // ruler before the next type.
    const QStringList memo = QStringList{"Необн. суммы прихода:"} + NoSumms + QStringList{SummRule, "Необн. суммы возврата прихода:"}
                             + NoSumms + QStringList{SummRule, "Необн. суммы расхода:"} + NoSumms
                             + QStringList{SummRule, "Необн. суммы возврата расхода:"} + NoSumms + QStringList{SummRule};
    QCOMPARE(h.Memo(), memo);
}

void TestNonClearableSummPage::aRefusedReadShowsNothing()
{
    TNonClearableSummPage h;
    h.SetMemo({"прежнее"});
    // The single-type request sends CheckType 1 here, and the queued 80 refuses it. The memo is
    // emptied rather than kept, and no error box appears.
    h.Script().QueueCodes(TTarvinMethod::FNGetNonClearableSummEx, {80});
    QVERIFY(h.Press(QStringLiteral("Запрос необнуляемых сумм (расш.)")));
    QCOMPARE(h.Record(), QStringList({"set CheckType := 1", "call FNGetNonClearableSummEx = 80"}));
    QCOMPARE(h.Memo(), QStringList());
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestNonClearableSummPage::eachSumOnItsOwnLine_data()
{
    QTest::addColumn<bool>("totals");
    QTest::addColumn<int>("summ");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("total 1") << true << 1 << QStringList{"Приход: 1,01"};
    QTest::newRow("total 2") << true << 2 << QStringList{"Возврат прихода: 2,02"};
    QTest::newRow("total 3") << true << 3 << QStringList{"Расход: 3,03"};
    QTest::newRow("total 4") << true << 4 << QStringList{"Возврат расхода: 4,04"};
    QTest::newRow("Summ1") << false << 1 << QStringList{"Summ1 : 1,01", "Total : 1,01"};
    QTest::newRow("Summ2") << false << 2 << QStringList{"Summ2 : 2,02", "Total : 2,02"};
    QTest::newRow("Summ3") << false << 3 << QStringList{"Summ3 : 3,03", "Total : 3,03"};
    QTest::newRow("Summ4") << false << 4 << QStringList{"Summ4 : 4,04", "Total : 4,04"};
    QTest::newRow("Summ5") << false << 5 << QStringList{"Summ5 : 5,05", "Total : 5,05"};
    QTest::newRow("Summ6") << false << 6 << QStringList{"Summ6 : 6,06", "Total : 6,06"};
    QTest::newRow("Summ7") << false << 7 << QStringList{"Summ7 : 7,07", "Total : 7,07"};
    QTest::newRow("Summ8") << false << 8 << QStringList{"Summ8 : 8,08", "Total : 8,08"};
    QTest::newRow("Summ9") << false << 9 << QStringList{"Summ9 : 9,09", "Total : 9,09"};
    QTest::newRow("Summ10") << false << 10 << QStringList{"Summ10: 10,10", "Total : 10,10"};
    QTest::newRow("Summ11") << false << 11 << QStringList{"Summ11: 11,11", "Total : 11,11"};
    QTest::newRow("Summ12") << false << 12 << QStringList{"Summ12: 12,12", "Total : 12,12"};
    QTest::newRow("Summ13") << false << 13 << QStringList{"Summ13: 13,13", "Total : 13,13"};
    QTest::newRow("Summ14") << false << 14 << QStringList{"Summ14: 14,14", "Total : 14,14"};
    QTest::newRow("Summ15") << false << 15 << QStringList{"Summ15: 15,15", "Total : 15,15"};
    QTest::newRow("Summ16") << false << 16 << QStringList{"Summ16: 16,16", "Total : 16,16"};
}

// One sum held, the others nothing: it shows on its own line and no other. The four totals by receipt
// type, or an income's sums by payment (their total under them).
void TestNonClearableSummPage::eachSumOnItsOwnLine()
{
    QFETCH(bool, totals);
    QFETCH(int, summ);
    QFETCH(QStringList, lines);
    TNonClearableSummPage h;
    TRegisterState &state = Emulator().DefaultRegister()->State();
    // A raw of summ * 10100 is n + n/100; summ 3 gives 30300, shown as 3,03, so each row's value
    // tells which slot it landed in.
    const Currency value = Currency::FromRaw(summ * 10100);
    if (totals)
        state.NonClearable[summ - 1] = value;
    else
        state.CashRegisters[ExtendedRegister::TotalPayment(1, summ)] = value;
    QVERIFY(h.Press(totals ? QStringLiteral("Запрос необнуляемых сумм") : QStringLiteral("Запрос необнуляемых сумм (расш.)")));
    QStringList shown;
    // Only value lines that are not zero are kept, so headings, rulers and empty sums drop out; in
    // the extended listing the Total repeats the single sum.
    for (const QString &line : h.Memo())
        if (line.contains(QLatin1String(": ")) && !line.endsWith(QLatin1String(": 0,00")))
            shown << line;
    QCOMPARE(shown, lines);
}

REGISTER_TEST(TestNonClearableSummPage)

#include "tst_fmuNonClearableSumm.moc"
