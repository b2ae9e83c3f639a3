/*
 * Tests for the "Отчеты" page of the receipts-printing bench, driven through a page harness on the
 * emulator's default register. Each test builds a TReportsPage, which makes the register fiscal
 * and clears its paper, then presses captions and reads back what the page recorded: the driver
 * calls of the last press, the memo, error boxes and the printed tape. Answers other than success
 * are queued on the harness script before the press they are meant for. The last test shares that
 * one register with the receipt page, so a sale made there shows up in the X and Z reports taken
 * here.
 */
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// The page on a registered register, the paper clean.
struct TReportsPage : TPageHarness
{
    // The register is made fiscal and its tape cleared before any test presses, so each test
    // starts with empty paper and the tape checks read only what the test printed.
    TReportsPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Отчеты"))
    {
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        Emulator().DefaultRegister()->Tape().Clear();
    }
    QStringList Tape() const { return Emulator().DefaultRegister()->Tape().Text(); }
};

// A model that reports its verification-key update when a shift opens.
const TModelProfile &KeyUpdatingModel()
{
    // The profile is built once, on first use, by copying the "fs-net" profile and changing one
    // parameter. Every later call returns that same object.
    static const TModelProfile profile = [] {
        TModelProfile p = ModelProfile(QStringLiteral("fs-net"));
        p.Params[32] = OleVariant(254);
        return p;
    }();
    return profile;
}

} // namespace

// The page "Отчеты": shift reports, the shift opened with its key-update state, the settlement report.
class TestReportsPage : public QObject
{
    Q_OBJECT

private slots:
    void reportButtonsCallTheirMethodAndLeaveTheMemoEmpty_data();
    void reportButtonsCallTheirMethodAndLeaveTheMemoEmpty();
    void openingAShiftShowsTheKeyUpdateOfItsModel_data();
    void openingAShiftShowsTheKeyUpdateOfItsModel();
    void settlementReportNumbersAreUnsigned();
    void aShiftThroughBothPages();
};

void TestReportsPage::reportButtonsCallTheirMethodAndLeaveTheMemoEmpty_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("method");
    using M = TTarvinMethod;
    // The int column carries the enum as a number, so the test converts it back to TTarvinMethod
    // when it queues a result.
    const std::pair<const char *, M> buttons[] = {
        {"Снять отчёт без гашения", M::PrintReportWithoutCleaning},
        {"Закрыть смену", M::PrintReportWithCleaning},
        {"Снять отчёт с гашением в буфер", M::PrintZReportInBuffer},
        {"Распечатать отчёт с гашением из буфера", M::PrintZReportFromBuffer},
        {"Снять отчёт по отделам", M::PrintDepartmentReport},
        {"Снять отчет по налогам", M::PrintTaxReport},
        {"Печать операционных регистров", M::PrintOperationReg},
        {"Снять отчёт по кассирам", M::PrintCashierReport},
        {"Снять отчёт почасовой", M::PrintHourlyReport},
        {"Снять отчёт по товарам", M::PrintWareReport}};
    for (const auto &[caption, method] : buttons)
        QTest::newRow(caption) << QString::fromUtf8(caption) << int(method);
}

// Whatever the register answers, the memo is cleared and stays empty; no error box.
void TestReportsPage::reportButtonsCallTheirMethodAndLeaveTheMemoEmpty()
{
    QFETCH(QString, caption);
    QFETCH(int, method);
    // The method's name is looked up in the driver's method table. The recorded call text reads
    // "Name = code", so only the part before " = " is compared against it.
    const QString name = QString::fromLatin1(TarvinTable::Methods[method].Name);
    TReportsPage h;
    // A shift is opened first, so each report runs on an open shift.
    QVERIFY(h.Press(QStringLiteral("Открыть смену")));
    // The first pass answers 0, the emulator's own result. The second pass queues 88 for the
    // button's method. Both passes must clear the memo and keep the buttons enabled.
    for (const int answer : {0, 88}) {
        h.SetMemo({QStringLiteral("прежнее")});
        if (answer != 0)
            h.Script().QueueResults(TTarvinMethod(method), {{answer, {}}});
        QVERIFY(h.Press(caption));
        // Calls holds only the last press's calls, so exactly one call means the button made no
        // other driver call.
        QCOMPARE(h.Calls().size(), 1);
        QCOMPARE(h.Calls().first().section(QStringLiteral(" = "), 0, 0), name);
        QCOMPARE(h.MemoText(), QString());
        QVERIFY(h.Boxes().Errors.isEmpty());
        QVERIFY(h.ButtonsEnabled());
    }
}

void TestReportsPage::openingAShiftShowsTheKeyUpdateOfItsModel_data()
{
    QTest::addColumn<bool>("keyUpdating");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("memo");
    // The status 5 << 2 = 20 comes out as "ОБНОВЛЕНО КЛЮЧЕЙ: 5", so the count is read from above
    // the status's two low bits.
    QTest::newRow("keys updated")
        << true << 0 << (5 << 2) << QStringList{" Состояние обновления ключей:", " ОБНОВЛЕНО КЛЮЧЕЙ: 5, ОШИБОК НЕТ"};
    // Code 255 with status 2 adds the line telling the user to contact support after the no-link
    // line.
    QTest::newRow("no link, urgent")
        << true << 255 << 2
        << QStringList{" Состояние обновления ключей:", " НЕТ СВЯЗИ",
                       "Обновление ключей проверки не выполнено. Обратитесь в службу технической поддержки"};
    // Without the key-updating model the memo stays empty whatever the key-update state.
    QTest::newRow("another model") << false << 0 << 4 << QStringList{};
}

void TestReportsPage::openingAShiftShowsTheKeyUpdateOfItsModel()
{
    QFETCH(bool, keyUpdating);
    QFETCH(int, code);
    QFETCH(int, status);
    QFETCH(QStringList, memo);
    TReportsPage h;
    if (keyUpdating) {
        // Resetting to the model is followed by making the register fiscal again, the same step
        // the harness constructor took before the reset.
        Emulator().Reset(KeyUpdatingModel());
        MakeRegisterFiscal(*Emulator().DefaultRegister());
    }
    Emulator().DefaultRegister()->SetKeyUpdate(code, status);
    QVERIFY(h.Press(QStringLiteral("Открыть смену")));
    QCOMPARE(h.Memo(), memo);
    QVERIFY(Emulator().DefaultRegister()->State().SessionOpen);
    // A shift already open: the register's refusal ends the press quietly.
    h.SetMemo({QStringLiteral("прежнее")});
    // The register answers the second opening with 88, which the page takes quietly: the memo is
    // cleared and no error box appears.
    QVERIFY(h.Press(QStringLiteral("Открыть смену")));
    QCOMPARE(h.Calls(), QStringList({"OpenSession = 88"}));
    QCOMPARE(h.MemoText(), QString());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// Signs past 2^31 show as the unsigned numbers they are; a failed build shows nothing.
void TestReportsPage::settlementReportNumbersAreUnsigned()
{
    TReportsPage h;
    // Reports follow one another until one is signed past 2^31, as about every other one is.
    const auto lastSign = [] { return Emulator().DefaultRegister()->State().Archive.last().FiscalSign; };
    // The loop is bounded at 20 presses. The QVERIFY after it fails the test if no sign past 2^31
    // was drawn in that time.
    for (int tries = 0; tries < 20; ++tries) {
        QVERIFY(h.Press(QStringLiteral("Отчет о состоянии расчетов")));
        if (lastSign() > 0x80000000u)
            break;
    }
    QVERIFY(lastSign() > 0x80000000u);
    const TArchivedDocument &report = Emulator().DefaultRegister()->State().Archive.last();
    const QStringList memo = h.Memo();
    QCOMPARE(memo.size(), 4);
    QCOMPARE(memo[0], QStringLiteral(" Номер ФД                : %1").arg(report.Number));
    // Formatting FiscalSign with arg shows it as an unsigned number. A signed reading would show a
    // negative number for a sign above 0x80000000.
    QCOMPARE(memo[1], QStringLiteral(" Фискальный признак      : %1").arg(report.FiscalSign));
    QVERIFY(memo[2].startsWith(QStringLiteral(" Кол-во неподтвержденных документов: ")));
    QVERIFY(memo[3].startsWith(QStringLiteral(" Дата первого неподтвержденного документа: ")));
    // Result 2 from the report's build makes the page show nothing, not even the lines from the
    // earlier report.
    h.Script().QueueResults(TTarvinMethod::FNBuildCalculationStateReport, {{2, {}}});
    QVERIFY(h.Press(QStringLiteral("Отчет о состоянии расчетов")));
    QCOMPARE(h.MemoText(), QString());
}

// A shift as a user runs it: opened on this page, two items in two tax groups sold and closed with
// change on the receipt page, then the X and the Z report. The paper, the registers and the shift's
// number agree.
void TestReportsPage::aShiftThroughBothPages()
{
    // Both harnesses work on the emulator's one default register. A shift opened on the reports
    // page is therefore the one the receipt page sells into.
    TPageHarness receipt(ReceiptsPrintingPageGroups(), QStringLiteral("Регистрация (устаревш.)"));
    TReportsPage reports;
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    QVERIFY(reports.Press(QStringLiteral("Открыть смену")));
    receipt.SetText(QStringLiteral("edtName"), QStringLiteral("Хлеб"));
    receipt.SetText(QStringLiteral("edtPrice"), QStringLiteral("45"));
    receipt.SetText(QStringLiteral("edtQuantity"), QStringLiteral("2"));
    receipt.SetText(QStringLiteral("cbTax1"), QStringLiteral("1 группа"));
    QVERIFY(receipt.Press(QStringLiteral("Продажа")));
    receipt.SetText(QStringLiteral("edtName"), QStringLiteral("Молоко"));
    receipt.SetText(QStringLiteral("edtPrice"), QStringLiteral("89,9"));
    receipt.SetText(QStringLiteral("edtQuantity"), QStringLiteral("1"));
    receipt.SetText(QStringLiteral("cbTax1"), QStringLiteral("2 группа"));
    QVERIFY(receipt.Press(QStringLiteral("Продажа")));
    receipt.SetText(QStringLiteral("edtSumm1"), QStringLiteral("200"));
    QVERIFY(receipt.Press(QStringLiteral("Закрыть чек")));
    // The sales come to 2 × 45 + 89,90 = 179,90. Paying 200 leaves 20,10 in change.
    QCOMPARE(receipt.Text(QStringLiteral("edtChange")), QStringLiteral("20,10"));
    // 1799000 is 179.90 scaled by 10000. Register 242 holds the sale total, and the X report
    // prints the same figure as cash in the till.
    QCOMPARE(device.State().CashRegisters.value(242), Currency::FromRaw(1799000));

    // The tape is cleared before each report, so mid(0, 3) compares the report's own first lines
    // and not the receipt's.
    device.Tape().Clear();
    QVERIFY(reports.Press(QStringLiteral("Снять отчёт без гашения")));
    QCOMPARE(reports.Tape().mid(0, 3), QStringList({"ОТЧЕТ БЕЗ ГАШЕНИЯ", "Смена: 1", "ПРИХОД =179.90"}));
    QVERIFY(reports.Tape().contains(QStringLiteral("НАЛИЧНОСТЬ В КАССЕ =179.90")));
    QVERIFY(device.State().SessionOpen);
    device.Tape().Clear();
    QVERIFY(reports.Press(QStringLiteral("Закрыть смену")));
    const QStringList z = reports.Tape();
    QCOMPARE(z.mid(0, 3), QStringList({"ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ", "Смена: 1", "ПРИХОД =179.90"}));
    QVERIFY(z.contains(QStringLiteral("Чеков за смену: 1")));
    QVERIFY(!device.State().SessionOpen);
    QCOMPARE(device.State().SessionNumber, 1);
    // The Z report zeroes register 242, closes the shift and leaves its number at 1.
    QCOMPARE(device.State().CashRegisters.value(242), Currency());
    QVERIFY(receipt.Boxes().Errors.isEmpty() && reports.Boxes().Errors.isEmpty());
}

REGISTER_TEST(TestReportsPage)
#include "tst_fmuReports.moc"
