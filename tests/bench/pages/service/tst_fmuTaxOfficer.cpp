/*
 * Checks the tax inspector pages "НИ" and "НИ 2" against an emulated register, with the fiscal
 * memory and state filled in by FiscalizedMemory or a model reset. Each test opens a page, sets
 * the driver's Password and the harness's yes/no answer, enters fields, presses a button by
 * caption, and compares the harness record of property sets and calls, the shown field texts and
 * the message boxes. On "НИ" every recorded call is preceded by the LockRead pair, and
 * fiscalization is preceded by two. Enter and Shown treat date pickers as dd.MM.yyyy text and
 * every other field as plain text.
 */
#include "Emulator.h"
#include "PageHarness.h"
#include "ServicePages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"

#include <QDateEdit>
#include <QTest>

namespace {

TRegisterState &State()
{
    // The default register's state, which tests edit directly to shape what the driver reads back.
    return Emulator().DefaultRegister()->State();
}

// A register with a fiscal memory, fiscalized on 1 May 2026 under the inspector's password 0 (the
// control's Password is set to it), with three shifts closed since.
void FiscalizedMemory()
{
    Emulator().Reset(ModelProfile(QStringLiteral("fm")));
    TRegisterState &state = State();
    // Session 3 matches the last closed shift, and one registration matches the single
    // fiscalization.
    state.SessionNumber = 3;
    state.Registrations = 1;
    state.FiscalMemory.Fiscalizations = {
        {0, QStringLiteral("1234567890"), QStringLiteral("7700000000"), 0, QDate(2026, 5, 1), QStringLiteral("4567890101")}};
    // The raw value is kopecks times 100, so money(6025) shows as 60,25.
    const auto money = [](qint64 kopecks) { return Currency::FromRaw(kopecks * 100); };
    // Shift 1 has the first three sums, shift 2 the first and fourth, and shift 3 only the first.
    // Shifts 1–2 add up to 100,50, 10,00, 0,50 and 2,00.
    state.FiscalMemory.Shifts = {{1, QDate(2026, 5, 4), {money(6025), money(1000), money(50), {}}},
                                 {2, QDate(2026, 5, 5), {money(4025), {}, {}, money(200)}},
                                 {3, QDate(2026, 5, 6), {money(100000), {}, {}, {}}}};
    // Equal to the inspector's password, so the pages ask for no confirmation.
    Driver().Password = 0;
}

// A date picker's date as the user reads it, or a field's text.
QString Shown(const TPageHarness &h, const QString &name)
{
    if (auto *date = h.Page()->findChild<QDateEdit *>(name))
        return date->date().toString(QStringLiteral("dd.MM.yyyy"));
    return h.Text(name);
}

// Sets the fields in order. A date picker gets its text parsed as dd.MM.yyyy, and any other field
// goes through SetText.
void Enter(TPageHarness &h, const TFields &fields)
{
    for (const auto &[name, text] : fields) {
        if (auto *date = h.Page()->findChild<QDateEdit *>(name))
            date->setDate(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")));
        else
            h.SetText(name, text);
    }
}

// The read of model parameter 40 that "НИ" records before each of its calls.
const QStringList LockRead{"set ModelParamNumber := 40", "call ReadModelParamValue = 0"};

} // namespace

// "НИ" and "НИ 2" on a fiscalized fiscal memory, the control holding the inspector's password. No
// handler checks its result: a failure empties or keeps fields as each button does.
class TestTaxOfficerPages : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void passwordIsConfirmedFirst_data();
    void passwordIsConfirmedFirst();
    void fractionalPasswordIsAConversionError();
    void sumsFollowThePointPosition_data();
    void sumsFollowThePointPosition();
    void wrongPasswordBlocksUntilTheRightOne();
    void fiscalizationAsksWithNoTheDefault();
};

void TestTaxOfficerPages::buttons_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<TFields>("fields");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<TFields>("shown");
    // Adds one row, with the page and caption converted from UTF-8 literals.
    const auto row = [](const char *name, const char *page, const TFields &fields, const char *caption,
                        const QStringList &record, const TFields &shown) {
        QTest::newRow(name) << QString::fromUtf8(page) << fields << QString::fromUtf8(caption) << record << shown;
    };
    // Marker text "x": a row that expects "" shows the button cleared the field, and one that
    // still expects "x" shows it was left alone.
    const TFields filled{{"edtFreeRegistration", "x"}, {"edtSessionNumber", "x"}, {"edtDate", "x"}};
    // A successful fiscalization moves the registration number to 2 and refills free
    // registrations, session and date from the register.
    row("fiscalization", "НИ", {{"edtNewPasswordTI", "5"}, {"edtRNM", "1111111111"}, {"edtINN", "7711111111"}},
        "Фискализация",
        LockRead + LockRead
            + QStringList{"set NewPasswordTI := 5", "set RNM := \"1111111111\"", "set INN := \"7711111111\"",
                          "call Fiscalization = 0"},
        {{"seRegistrationNumber", "2"}, {"edtFreeRegistration", "14"}, {"edtSessionNumber", "3"}, {"edtDate", "01.06.2026"}});
    // Empty fields are sent as 0 for the password and INN and "" for RNM. The call answers 51, and
    // the three marked outputs are cleared.
    row("fiscalization refused", "НИ", filled + TFields{{"edtRNM", ""}}, "Фискализация",
        LockRead + LockRead
            + QStringList{"set NewPasswordTI := 0", "set RNM := \"\"", "set INN := \"0\"", "call Fiscalization = 51"},
        {{"edtFreeRegistration", ""}, {"edtSessionNumber", ""}, {"edtDate", ""}});
    // Registration 1 comes back with the fiscalization's password, RNM, INN, session 0 and date
    // 01.05.2026.
    row("parameters", "НИ", {{"seRegistrationNumber", "1"}, {"edtRNM", ""}}, "Параметры фискализации",
        LockRead + QStringList{"set RegistrationNumber := 1", "call GetFiscalizationParameters = 0"},
        {{"edtNewPasswordTI", "0"}, {"edtRNM", "1234567890"}, {"edtINN", "7700000000"}, {"edtSessionNumber", "0"},
         {"edtDate", "01.05.2026"}});
    // Registration 2 does not exist: date and session are cleared, while free registrations and
    // RNM keep their text.
    row("parameters of none", "НИ", filled + TFields{{"seRegistrationNumber", "2"}, {"edtRNM", "77"}},
        "Параметры фискализации",
        LockRead + QStringList{"set RegistrationNumber := 2", "call GetFiscalizationParameters = 51"},
        {{"edtDate", ""}, {"edtSessionNumber", ""}, {"edtFreeRegistration", "x"}, {"edtRNM", "77"}});
    // Returns shifts 1 to 3 with the dates of the first and last shift.
    row("range", "НИ", {}, "Получить диапазон дат и смен", LockRead + QStringList{"call GetRangeDatesAndSessions = 0"},
        {{"seFirstSessionNumber", "1"}, {"seLastSessionNumber", "3"}, {"dtpFirstSessionDate", "04.05.2026"},
         {"dtpLastSessionDate", "06.05.2026"}});
    // "длинный" sends ReportType True. Session 9 is sent as typed, then the range shows 2–3 with
    // the date of shift 2.
    row("full report by shifts", "НИ",
        {{"cbReportType", "длинный"}, {"seFirstSessionNumber", "2"}, {"seLastSessionNumber", "9"}},
        "Отчёт по диапазону смен",
        LockRead
            + QStringList{"set ReportType := True", "set FirstSessionNumber := 2", "set LastSessionNumber := 9",
                          "call FiscalReportForSessionRange = 0"},
        {{"seFirstSessionNumber", "2"}, {"seLastSessionNumber", "3"}, {"dtpFirstSessionDate", "05.05.2026"}});
    // No shift falls within 7–9, so the call answers 51 and every field keeps what was typed.
    row("report of no shifts", "НИ",
        {{"seFirstSessionNumber", "7"}, {"seLastSessionNumber", "9"}, {"dtpFirstSessionDate", "01.01.2026"}},
        "Отчёт по диапазону смен",
        LockRead
            + QStringList{"set ReportType := False", "set FirstSessionNumber := 7", "set LastSessionNumber := 9",
                          "call FiscalReportForSessionRange = 51"},
        {{"seFirstSessionNumber", "7"}, {"seLastSessionNumber", "9"}, {"dtpFirstSessionDate", "01.01.2026"}});
    // A date range running past the last shift comes back narrowed to shifts 2–3, ending
    // 06.05.2026.
    row("short report by dates", "НИ", {{"dtpFirstSessionDate", "05.05.2026"}, {"dtpLastSessionDate", "31.05.2026"}},
        "Отчёт по диапазону дат",
        LockRead
            + QStringList{"set ReportType := False", "set FirstSessionDate := Date(05.05.2026)",
                          "set LastSessionDate := Date(31.05.2026)", "call FiscalReportForDatesRange = 0"},
        {{"seFirstSessionNumber", "2"}, {"seLastSessionNumber", "3"}, {"dtpLastSessionDate", "06.05.2026"}});
    // With nothing printing the call answers 88, and still no error box appears.
    row("interrupt with none printing", "НИ", {}, "Прервать полный отчёт", LockRead + QStringList{"call InterruptFullReport = 88"}, {});
    row("operational report", "НИ", {}, "Оперативный отчет НИ",
        LockRead + QStringList{"call PrintOperationalTaxReport = 0"}, {});
    // "НИ 2" records no LockRead. Shifts 1–2 give the four sums and the date of shift 2.
    row("short report by shifts", "НИ 2", {{"seFirstSessionNumber", "1"}, {"seLastSessionNumber", "2"}},
        "Запрос короткого отчета по диапазону смен",
        {"set FirstSessionNumber := 1", "set LastSessionNumber := 2", "call GetShortReportInSessionRange = 0"},
        {{"edtSumm1", "100,50"}, {"edtSumm2", "10,00"}, {"edtSumm3", "0,50"}, {"edtSumm4", "2,00"},
         {"dtpLastSessionDate", "05.05.2026"}});
    // Every output of "НИ 2" is marked "x", and `cleared` lists the same names with empty text, so
    // a refused request must empty all of them.
    const TFields outputs{{"edtSumm1", "x"}, {"edtSumm2", "x"}, {"edtSumm3", "x"}, {"edtSumm4", "x"},
                          {"edtSessionNumber", "x"}, {"edtECRDate", "x"}, {"edtEKLZNumber", "x"}};
    TFields cleared = outputs;
    for (auto &[name, text] : cleared)
        text.clear();
    // The untouched pickers send 01.06.2026 for both ends. No shift falls on that date, so the
    // call answers 51.
    row("short report by no dates", "НИ 2", outputs, "Запрос короткого отчета по диапазону дат",
        {"set FirstSessionDate := Date(01.06.2026)", "set LastSessionDate := Date(01.06.2026)",
         "call GetShortReportInDatesRange = 51"},
        cleared);
    // Registration 1's activation shows the fiscalization date, session 0 and the record's last
    // string as the EKLZ number.
    row("activation", "НИ 2", {}, "Чтение параметров активизации ЭКЛЗ",
        {"set RegistrationNumber := 1", "call ReadEKLZActivizationParams = 0"},
        {{"edtECRDate", "01.05.2026"}, {"edtSessionNumber", "0"}, {"edtEKLZNumber", "4567890101"}});
    row("activation of none", "НИ 2", outputs + TFields{{"seRegistrationNumber", "3"}},
        "Чтение параметров активизации ЭКЛЗ", {"set RegistrationNumber := 3", "call ReadEKLZActivizationParams = 51"},
        cleared);
}

void TestTaxOfficerPages::buttons()
{
    QFETCH(QString, page);
    QFETCH(TFields, fields);
    QFETCH(QString, caption);
    QFETCH(QStringList, record);
    QFETCH(TFields, shown);
    TPageHarness h(ServicePageGroups(), page);
    // Runs after the page is built, and its Reset switches the emulator to the fm model.
    FiscalizedMemory();
    h.Boxes().YesNoAnswer = true;  // the fiscalization's question
    Enter(h, fields);
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(), record);
    // Only the listed fields are checked, in order.
    for (const auto &[name, text] : shown)
        QCOMPARE(Shown(h, name), text);
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// "НИ" asks only a model that blocks itself ("fm"; "fs-net" does not); "НИ 2" asks any model. Neither
// asks when the password is the one the driver entered last.
void TestTaxOfficerPages::passwordIsConfirmedFirst_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("sameAsEntered");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    for (const char *page : {"НИ", "НИ 2"})
        for (const char *model : {"fm", "fs-net"})
            for (const bool same : {true, false})
                for (const bool answer : {true, false}) {
                    // For example, "НИ fs-net other" is not asked while "НИ 2 fs-net other" is,
                    // and no row with "same" is asked.
                    const bool asked = !same && (QByteArray(page) == "НИ 2" || QByteArray(model) == "fm");
                    QTest::addRow("%s %s %s %s", page, model, same ? "same" : "other", answer ? "yes" : "no")
                        << QString::fromUtf8(page) << QString::fromUtf8(model) << same << answer << asked;
                }
}

void TestTaxOfficerPages::passwordIsConfirmedFirst()
{
    QFETCH(QString, page);
    QFETCH(QString, model);
    QFETCH(bool, sameAsEntered);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    TPageHarness h(ServicePageGroups(), page);
    Emulator().Reset(ModelProfile(model));
    Driver().Password = sameAsEntered ? 0 : 30;  // the driver has entered 0, the inspector's default
    h.Boxes().YesNoAnswer = answer;
    // The button on each page that needs the inspector's password.
    const QString caption = page == "НИ" ? QStringLiteral("Оперативный отчет НИ") : QStringLiteral("Чтение параметров активизации ЭКЛЗ");
    QVERIFY(h.Press(caption));
    // The warning names the password 30 that is about to be entered.
    QCOMPARE(h.Boxes().Warnings,
             asked ? QStringList{"Внимание!: Будет введен пароль налогового инспектора (30)\r\nВ случае ошибки принтер будет "
                                 "заблокирован до ввода правильного пароля.\r\nПродолжить?"}
                   : QStringList());
    const QString method = page == "НИ" ? QStringLiteral("PrintOperationalTaxReport") : QStringLiteral("ReadEKLZActivizationParams");
    const QStringList calls = h.Calls();
    const bool called = std::any_of(calls.cbegin(), calls.cend(), [&](const QString &call) { return call.startsWith(method); });
    // Answering No sends no call, and when nothing is asked the call always goes out.
    QCOMPARE(called, !asked || answer);
    QVERIFY(h.ButtonsEnabled());
}

// The field takes digits and the full stop only; a fraction is no password.
void TestTaxOfficerPages::fractionalPasswordIsAConversionError()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("НИ"));
    FiscalizedMemory();
    h.Boxes().YesNoAnswer = true;
    h.SetText(QStringLiteral("edtNewPasswordTI"), QString());
    // Letters are dropped as they are typed, so "a1.5b" leaves "1.5".
    h.Type(QStringLiteral("edtNewPasswordTI"), QStringLiteral("a1.5b"));
    QCOMPARE(h.Text(QStringLiteral("edtNewPasswordTI")), QStringLiteral("1.5"));
    QVERIFY(h.Press(QStringLiteral("Фискализация")));
    // Conversion fails before any property is set, so only the two LockRead pairs reach the driver
    // and the fiscal memory keeps its one fiscalization.
    QCOMPARE(h.Boxes().Errors, QStringList{"\"1.5\" не является целым числом"});
    QCOMPARE(h.Record(), LockRead + LockRead);
    QCOMPARE(State().FiscalMemory.Fiscalizations.size(), 1);
    QVERIFY(h.ButtonsEnabled());
}

void TestTaxOfficerPages::sumsFollowThePointPosition_data()
{
    QTest::addColumn<bool>("twoDecimals");
    QTest::addColumn<QStringList>("sums");
    // Shifts 1–3 add up to 110050 kopecks: 1100,50 with two decimals, or 1100 in whole units with
    // the fractions dropped, as in 0,50 giving 0.
    QTest::newRow("two decimals") << true << QStringList{"1100,50", "10,00", "0,50", "2,00"};
    QTest::newRow("whole units") << false << QStringList{"1100", "10", "0", "2"};
}

void TestTaxOfficerPages::sumsFollowThePointPosition()
{
    QFETCH(bool, twoDecimals);
    QFETCH(QStringList, sums);
    TPageHarness h(ServicePageGroups(), QStringLiteral("НИ 2"));
    FiscalizedMemory();
    // Connect follows the change to PointPosition, so the driver sees the new position.
    State().PointPosition = twoDecimals;
    QCOMPARE(Driver().Connect(), 0);
    h.SetText(QStringLiteral("seLastSessionNumber"), QStringLiteral("3"));
    QVERIFY(h.Press(QStringLiteral("Запрос короткого отчета по диапазону смен")));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(h.Text(QStringLiteral("edtSumm%1").arg(i + 1)), sums[i]);
}

// As the box warns: after a wrong password the register makes no receipt until the right one comes,
// and the driver then knows the right one, so the page asks no more.
void TestTaxOfficerPages::wrongPasswordBlocksUntilTheRightOne()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("НИ 2"));
    FiscalizedMemory();
    Driver().Password = 30;
    h.Boxes().YesNoAnswer = true;
    QVERIFY(h.Press(QStringLiteral("Чтение параметров активизации ЭКЛЗ")));
    // Password 30 is wrong, so the call answers 79 and blocks the register. Status can still be
    // read, but opening a receipt answers 2.
    QCOMPARE(h.LastResult(), 79);
    QCOMPARE(Driver().GetECRStatus(), 0);
    QVERIFY(Driver().IsBlockedByWrongTaxPassword());
    Driver().CheckType = 1;
    QCOMPARE(Driver().OpenCheck(), 2);
    // Entering 0 unblocks the register. The driver then holds 0 as the entered password, so the
    // third press asks nothing and the warning count stays at 1.
    Driver().Password = 0;
    QVERIFY(h.Press(QStringLiteral("Чтение параметров активизации ЭКЛЗ")));
    QCOMPARE(h.LastResult(), 0);
    QCOMPARE(Driver().EnteredTaxPassword(), 0);
    QVERIFY(!State().FiscalMemory.Blocked);
    QVERIFY(h.Press(QStringLiteral("Чтение параметров активизации ЭКЛЗ")));
    QCOMPARE(h.Boxes().Warnings.size(), 1);
}

// The one question that cannot be taken back: No is its default, and No sends nothing.
void TestTaxOfficerPages::fiscalizationAsksWithNoTheDefault()
{
    TPageHarness h(ServicePageGroups(), QStringLiteral("НИ"));
    FiscalizedMemory();
    // Since YesNoAnswer is left unset, the question is answered as the box defaults, and only the
    // first LockRead reaches the driver.
    QVERIFY(h.Press(QStringLiteral("Фискализация")));
    QCOMPARE(h.Boxes().Warnings, QStringList{"Внимание!: Фискализацию аппарата нельзя отменить.\r\nВы хотите продолжить?"});
    QCOMPARE(h.Boxes().NoDefaults, QList<bool>{true});
    QCOMPARE(h.Record(), LockRead);
}

REGISTER_TEST(TestTaxOfficerPages)

#include "tst_fmuTaxOfficer.moc"
