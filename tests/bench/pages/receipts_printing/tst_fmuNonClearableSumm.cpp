#include "EmulatedRegister.h"
#include "Emulator.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "fmuNonClearableSumm.h"

#include <QTest>

namespace {

struct TNonClearableSummPage : TPageHarness
{
    TNonClearableSummPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Необнуляемые суммы")) {}
};

const QString SummRule = QStringLiteral("-------------------------");

// The sixteen sums of a receipt type of a fresh register, and their total.
const QStringList NoSumms = {"Summ1 : 0,00",  "Summ2 : 0,00",  "Summ3 : 0,00",  "Summ4 : 0,00",  "Summ5 : 0,00",
                             "Summ6 : 0,00",  "Summ7 : 0,00",  "Summ8 : 0,00",  "Summ9 : 0,00",  "Summ10: 0,00",
                             "Summ11: 0,00",  "Summ12: 0,00",  "Summ13: 0,00",  "Summ14: 0,00",  "Summ15: 0,00",
                             "Summ16: 0,00",  SummRule,            "Total : 0,00"};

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
};

void TestNonClearableSummPage::totalsOfTheFourTypes()
{
    TNonClearableSummPage h;
    Currency *totals = Emulator().DefaultRegister()->State().NonClearable;
    totals[0] = Currency::FromRaw(12345000);
    totals[3] = Currency::FromRaw(50);  // half a kopeck: rounded up from the fixed-point value
    QVERIFY(h.Press(QStringLiteral("Запрос необнуляемых сумм")));
    QCOMPARE(h.Record(), QStringList({"call FNGetNonClearableSumm = 0"}));
    QCOMPARE(h.Memo(), QStringList({"Приход: 1234,50", "Возврат прихода: 0,00", "Расход: 0,00", "Возврат расхода: 0,01"}));
}

void TestNonClearableSummPage::summsOfOneType_data()
{
    QTest::addColumn<int>("checkType");
    QTest::addColumn<TNonClearableSumms>("summs");
    QTest::addColumn<QStringList>("lines");
    const TNonClearableSumms correction = Summs({10000, 25000, 0, 1234500, 999999});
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
    QTest::newRow("a negative sum") << 2 << Summs({-12345})
                                    << QStringList{"Необн. суммы возврата прихода:", "Summ1 : -1,23"} + NoSumms.mid(1, 15)
                                           + QStringList{SummRule, "Total : -1,23"};
    QTest::newRow("a type of no name") << 6 << Summs({}) << QStringList{"Необн. суммы :"} + NoSumms;
}

void TestNonClearableSummPage::summsOfOneType()
{
    QFETCH(int, checkType);
    QFETCH(TNonClearableSumms, summs);
    QFETCH(QStringList, lines);
    TNonClearableSummPage russian;
    TMemoLines memo(24, 24);
    AddNonClearableSummsEx(memo, checkType, summs);
    QCOMPARE(memo.Lines(), lines);
}

// Needs the emulator's FNGetNonClearableSummEx for the receipt types 1 to 5.
void TestNonClearableSummPage::oneTypeAsChosen()
{
    TNonClearableSummPage h;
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
    QCOMPARE(h.Record(), QStringList({"set CheckType := 1", "call FNGetNonClearableSummEx = 0", "set CheckType := 2",
                                      "call FNGetNonClearableSummEx = 0", "set CheckType := 3",
                                      "call FNGetNonClearableSummEx = 0", "set CheckType := 4",
                                      "call FNGetNonClearableSummEx = 0"}));
    const QStringList memo = QStringList{"Необн. суммы прихода:"} + NoSumms + QStringList{SummRule, "Необн. суммы возврата прихода:"}
                             + NoSumms + QStringList{SummRule, "Необн. суммы расхода:"} + NoSumms
                             + QStringList{SummRule, "Необн. суммы возврата расхода:"} + NoSumms + QStringList{SummRule};
    QCOMPARE(h.Memo(), memo);
}

void TestNonClearableSummPage::aRefusedReadShowsNothing()
{
    TNonClearableSummPage h;
    h.SetMemo({"прежнее"});
    h.Script().QueueCodes(TTarvinMethod::FNGetNonClearableSummEx, {80});
    QVERIFY(h.Press(QStringLiteral("Запрос необнуляемых сумм (расш.)")));
    QCOMPARE(h.Record(), QStringList({"set CheckType := 1", "call FNGetNonClearableSummEx = 80"}));
    QCOMPARE(h.Memo(), QStringList());
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

REGISTER_TEST(TestNonClearableSummPage)

#include "tst_fmuNonClearableSumm.moc"
