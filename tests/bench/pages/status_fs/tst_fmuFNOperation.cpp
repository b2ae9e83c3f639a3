/*
 * Tests the fiscal-storage operations page by driving its controls through a page harness over an
 * emulated register. Each test checks the driver record of "set" and "call" lines, the memo, the
 * error boxes and the printed tape. Every test builds a TOperationPage, which points the bench
 * settings at a file in its own temporary directory, creates the bench dialogs, calls
 * MakeRegisterFiscal on the default register, opens a session and clears the tape; its destructor
 * frees the dialogs and resets the settings path. TWithAgentPage adds an agent page under a shared
 * owner so the agent variant of the item can find it. The extended close takes sums 3 to 13 from
 * the fmExPayments dialog rather than from the page.
 */
#include "BenchDialogs.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "fmuExpayments.h"
#include "fmuFNAgent.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sets a field by name: an edit's or a list's text, or a check box ticked by "1".
void SetField(TPageHarness &h, const QString &name, const QString &text)
{
    // A name that matches a check box ticks it only for exactly "1", so "0" or any other text
    // unticks it. Every other name goes to the harness's SetText.
    if (auto *box = h.Page()->findChild<QCheckBox *>(name))
        box->setChecked(text == u"1");
    else
        h.SetText(name, text);
}

// The page on a registered register with its shift open, the payment dialog made on a settings
// file of the test's own, the paper clean.
struct TOperationPage : TPageHarness
{
    // The page under test is chosen by its caption among StatusFsPageGroups.
    TOperationPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Операции ФН"))
    {
        // The members are constructed before this body runs, so FDir already exists here. Each
        // test therefore gets a fresh settings file, which is removed with the directory.
        SetBenchSettingsFile(FDir.filePath(QStringLiteral("bench.ini")));
        // The dialogs are parented to FMainWindow, so fmExPayments exists before any press of the
        // extended close reads its sums.
        CreateBenchDialogs(&FMainWindow);
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        // The driver is a local used only to open the session; the shift stays open in the
        // emulated register after the driver goes out of scope.
        TTarvin driver;
        driver.OpenSession();
        // Clearing here leaves on the tape only what the test itself prints. cashInAndOut compares
        // the whole tape against exactly two lines.
        Emulator().DefaultRegister()->Tape().Clear();
    }
    ~TOperationPage()
    {
        // The dialogs are freed before FMainWindow, their parent, is destroyed with the other
        // members after this body.
        FreeBenchDialogs();
        SetBenchSettingsFile(QString());
    }

    // Fields are applied in the list's order, so a row can tick a check box before typing into the
    // fields it governs.
    void Set(const TFields &fields)
    {
        for (const auto &[name, text] : fields)
            SetField(*this, name, text);
    }

    // The tape's lines as text, read from the default register each time it is called.
    QStringList Tape() const { return Emulator().DefaultRegister()->Tape().Text(); }

    // FDir is declared before FMainWindow, so it is destroyed after it and the settings file
    // outlives the window.
    QTemporaryDir FDir;
    QWidget FMainWindow;
};

// Button captions pressed through the harness.
const QString Sale = QStringLiteral("Добавить позицию v2");
const QString Close = QStringLiteral("Закрытие чека расширенное v2");

} // namespace


// The page "Операции ФН": items of formats 1.05 to 1.2, the extended close and the receipt commands.
class TestFNOperationPage : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data fills the rows for the slot of the same name without the suffix,
    // and QTest runs that slot once per row.
    void pageHasItsControls();
    void itemWritesEveryPropertyInOrder();
    void listsSendTheirCodes_data();
    void listsSendTheirCodes();
    void aSaleOfTwoItemsClosedWithChange();
    void closeTakesTheDialogsSumsAtEveryClose();
    void eachSumOfTheCloseReachesItsOwnProperty_data();
    void eachSumOfTheCloseReachesItsOwnProperty();
    void closeFailingOrWithABadSumShowsNothing_data();
    void closeFailingOrWithABadSumShowsNothing();
    void cashInAndOut();
    void nonClearableSumsShownAlsoAfterAFailure();
    void eachNonClearableSumOnItsOwnLine_data();
    void eachNonClearableSumOnItsOwnLine();
    void cancelResetsTheFirstLineWhateverTheResult();
    void agentVariantSendsTheItemsTags();
    void agentVariantStopsAtTheFirstFailure_data();
    void agentVariantStopsAtTheFirstFailure();
    void agentVariantWithoutTheAgentPage();
};

void TestFNOperationPage::pageHasItsControls()
{
    TOperationPage h;
    QCOMPARE(h.Page()->objectName(), QStringLiteral("fmFNOperation"));
    // The counts pin the page's layout: 13 captions, and list sizes of 31 subjects, 24 units and
    // 17 departments.
    QCOMPARE(h.Captions().size(), 13);
    QCOMPARE(h.Text("edtName"), QStringLiteral("Товар"));
    QCOMPARE(h.Page()->findChild<QLineEdit *>(QStringLiteral("edtName"))->maxLength(), 4096);
    QCOMPARE(h.Page()->findChild<QLineEdit *>(QStringLiteral("edtRoundingSumm"))->maxLength(), 100);
    QCOMPARE(h.Page()->findChild<QComboBox *>(QStringLiteral("cbPaymentItemSign"))->count(), 31);
    QCOMPARE(h.Page()->findChild<QComboBox *>(QStringLiteral("cbMeasureUnit"))->count(), 24);
    QCOMPARE(h.Page()->findChild<QComboBox *>(QStringLiteral("cbDepartment"))->count(), 17);
    // The quantity or its fraction; the goods status only for the subjects that have one.
    const auto enabled = [&](const char *name) { return h.Page()->findChild<QWidget *>(QLatin1String(name))->isEnabled(); };
    QVERIFY(enabled("edtQuantity") && !enabled("edtNumerator") && !enabled("cbProductAssignedStatus"));
    // Ticking the fraction swaps the quantity edit for numerator and denominator, and subject 30
    // is one that enables the goods status.
    SetField(h, QStringLiteral("chkDivisionalQuantity"), QStringLiteral("1"));
    h.SetText(QStringLiteral("cbPaymentItemSign"), QStringLiteral("30. АТНМ"));
    QVERIFY(!enabled("edtQuantity") && enabled("edtNumerator") && enabled("edtDenominator")
            && enabled("cbProductAssignedStatus"));
}

// The item's properties in the order the driver takes them, then the operation.
void TestFNOperationPage::itemWritesEveryPropertyInOrder()
{
    // A fresh page's defaults alone give this record: price 100, quantity 1, name "Товар", codes 1
    // for type, tax, payment way and subject.
    TOperationPage h;
    QVERIFY(h.Press(Sale));
    QCOMPARE(h.Record(), QStringList({"set TaxValueEnabled := False", "set Summ1Enabled := False", "set CheckType := 1",
                                      "set TaxValue := Currency(0)", "set Tax1 := 1", "set Summ1 := Currency(0)",
                                      "set PaymentTypeSign := 1", "set PaymentItemSign := 1",
                                      "set ProductAssignedStatus := 0", "set Department := 0",
                                      "set Price := Currency(100)", "set Quantity := Double(1)",
                                      "set StringForPrinting := \"Товар\"", "set MeasureUnit := 0",
                                      "set DivisionalQuantity := False", "set Numerator := \"1\"",
                                      "set Denominator := \"1\"", "call FNOperation = 0"}));
    // Adding an item leaves the memo empty.
    QCOMPARE(h.MemoText(), QString());
}

// Rows give the button caption, the fields to set and the properties whose written value is
// checked. The same list can map to different codes per command: "Расход" sends CheckType 3 from
// the item but 1 from "Открыть чек".
void TestFNOperationPage::listsSendTheirCodes_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TFields>("fields");
    QTest::addColumn<TFields>("sent");
    const TFields payout{{"cbPaymentItemSign", "27. Выдача ДС"}, {"cbProductAssignedStatus", "255. Статус товара не изменился"}};
    // Subject 27 takes no goods status, so the status is sent as 0 even though the list shows 255.
    QTest::newRow("payout: no goods status") << Sale << payout << TFields{{"PaymentItemSign", "27"}, {"ProductAssignedStatus", "0"}};
    QTest::newRow("marked goods: their status")
        << Sale << TFields{{"cbPaymentItemSign", "31. АТМ"}, {"cbProductAssignedStatus", "255. Статус товара не изменился"}}
        << TFields{{"PaymentItemSign", "31"}, {"ProductAssignedStatus", "255"}};
    QTest::newRow("measure") << Sale << TFields{{"cbMeasureUnit", "11. Килограмм"}} << TFields{{"MeasureUnit", "11"}};
    QTest::newRow("return of income") << Sale << TFields{{"cbCheckType", "Возврат прихода"}} << TFields{{"CheckType", "2"}};
    QTest::newRow("expense") << Sale << TFields{{"cbCheckType", "Расход"}} << TFields{{"CheckType", "3"}};
    QTest::newRow("return of expense") << Sale << TFields{{"cbCheckType", "Возврат расхода"}} << TFields{{"CheckType", "4"}};
    QTest::newRow("tax, department, payment way")
        << Sale << TFields{{"cbTax1", "10.НДС 7/107"}, {"cbDepartment", "16 отдел"}, {"cbPaymentTypeSign", "7. Оплата кредита"}}
        << TFields{{"Tax1", "10"}, {"Department", "16"}, {"PaymentTypeSign", "7"}};
    // Quantity is typed with a decimal comma and still sent as Double(0.5) alongside the
    // fraction's numerator and denominator.
    QTest::newRow("fraction: the quantity still sent")
        << Sale << TFields{{"chkDivisionalQuantity", "1"}, {"edtNumerator", "1"}, {"edtDenominator", "3"}, {"edtQuantity", "0,5"}}
        << TFields{{"DivisionalQuantity", "True"}, {"Numerator", "\"1\""}, {"Denominator", "\"3\""}, {"Quantity", "Double(0.5)"}};
    QTest::newRow("own sum and tax")
        << Sale << TFields{{"chkSumm1EnabledPosition", "1"}, {"edtSumm1Position", "99,5"}, {"chbTaxValue", "1"}, {"edtTaxValue", "16,58"}}
        << TFields{{"Summ1Enabled", "True"}, {"Summ1", "Currency(99.5)"}, {"TaxValueEnabled", "True"}, {"TaxValue", "Currency(16.58)"}};
    QTest::newRow("open: income") << "Открыть чек" << TFields{{"cbCheckType", "Приход"}} << TFields{{"CheckType", "0"}};
    QTest::newRow("open: return of income") << "Открыть чек" << TFields{{"cbCheckType", "Возврат прихода"}} << TFields{{"CheckType", "2"}};
    QTest::newRow("open: expense") << "Открыть чек" << TFields{{"cbCheckType", "Расход"}} << TFields{{"CheckType", "1"}};
    QTest::newRow("open correction: return of expense")
        << "Открыть чек коррекции" << TFields{{"cbCheckType", "Возврат расхода"}} << TFields{{"CheckType", "3"}};
    // The close row checks the taxation system list, which is written to TaxType.
    QTest::newRow("taxation system") << Close << TFields{{"cbTaxSystem", "ЕСХН"}} << TFields{{"TaxType", "16"}};
}

void TestFNOperationPage::listsSendTheirCodes()
{
    QFETCH(QString, caption);
    QFETCH(TFields, fields);
    QFETCH(TFields, sent);
    TOperationPage h;
    h.Set(fields);
    QVERIFY(h.Press(caption));
    // Only the properties listed in the row are compared, so any other writes in the record are
    // not checked.
    const QMap<QString, QString> written = Written(h.Record());
    for (const auto &[property, value] : sent)
        QCOMPARE(written.value(property), value);
    // A wrong code in any row must not raise an error box either.
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// Two items at two rates, the sub-total, more cash than the total: the change, the income sum and
// the paper agree.
void TestFNOperationPage::aSaleOfTwoItemsClosedWithChange()
{
    // Worked numbers: 45 × 2 = 90 plus 89,90 × 1 gives 179,90. Paying 200 leaves change 20,10. The
    // VAT of 10% included in 89,90 is 89,90 × 10 / 110 ≈ 8,17, which the tape shows.
    TOperationPage h;
    h.Set({{"edtName", "Хлеб"}, {"edtPrice", "45"}, {"edtQuantity", "2"}});
    QVERIFY(h.Press(Sale));
    h.Set({{"edtName", "Молоко"}, {"edtPrice", "89,9"}, {"edtQuantity", "1"}, {"cbTax1", "2. НДС 10%"}});
    QVERIFY(h.Press(Sale));
    QVERIFY(h.Press(QStringLiteral("Подытог чека")));
    // The sub-total is shown with two decimals and a comma.
    QCOMPARE(h.Memo(), QStringList({"Подытог чека: 179,90"}));
    h.Set({{"edtSumm1", "200"}});
    QVERIFY(h.Press(Close));
    const QStringList memo = h.Memo();
    // After a successful close the memo holds the change, then the document number, then the
    // fiscal sign line.
    QCOMPARE(memo.mid(0, 2), QStringList({"Сдача: 20,10", "№ ФД : 2"}));
    QVERIFY(memo.value(2).startsWith(QStringLiteral("ФП   : ")));
    QVERIFY(h.Tape().contains(QStringLiteral("ИТОГ =179.90")));
    QVERIFY(h.Tape().contains(QStringLiteral("СДАЧА =20.10")));
    QVERIFY(h.Tape().contains(QStringLiteral("СУММА НДС 10% =8.17")));
    QVERIFY(h.Press(QStringLiteral("Запрос необнуляемых сумм")));
    // The non-clearable income sum already includes this receipt and is printed without trailing
    // zeros.
    QCOMPARE(h.Memo().first(), QStringLiteral("Сумма 1: 179,9"));
}

// The dialog's sums 3 to 13 are read at every close, so a change between two closes reaches the second.
void TestFNOperationPage::closeTakesTheDialogsSumsAtEveryClose()
{
    TOperationPage h;
    h.Set({{"edtName", "Сыр"}});  // a receipt whose fiscal sign is past 2^31
    QVERIFY(h.Press(Sale));
    h.Set({{"edtSumm1", "100"}});
    QVERIFY(h.Press(Close));
    // The first close runs with the dialog untouched, so Summ3 goes out as zero.
    QCOMPARE(Written(h.Record()).value(QStringLiteral("Summ3")), QStringLiteral("Currency(0)"));
    // A sign past 2^31 shows as the unsigned number it is.
    const quint32 sign = Emulator().DefaultRegister()->State().Archive.last().FiscalSign;
    QVERIFY(sign > 0x80000000u);
    // The memo must print the fiscal sign with arg on a quint32, which gives the unsigned value.
    QCOMPARE(h.Memo().value(2), QStringLiteral("ФП   : %1").arg(sign));

    // The dialog's edit is changed and UpdateObject is called between the closes. The next close
    // must pick up the new value rather than one read earlier.
    fmExPayments().findChild<QLineEdit *>(QStringLiteral("edtSumm3"))->setText(QStringLiteral("60"));
    fmExPayments().UpdateObject();
    QVERIFY(h.Press(Sale));
    h.Set({{"edtSumm1", "40"}});
    QVERIFY(h.Press(Close));
    QCOMPARE(Written(h.Record()).value(QStringLiteral("Summ3")), QStringLiteral("Currency(60)"));
    // The default price is 100, paid as 40 cash plus 60 in Summ3, so the change is exactly 0,00.
    QCOMPARE(h.Memo().value(0), QStringLiteral("Сдача: 0,00"));
}

namespace {

// The sums the extended close sends and where each is typed: on the page, or (sums 3 to 13) in the
// dialog "Доп. типы оплаты".
struct TCloseSumm
{
    // Name of the edit that holds the sum, on the page or in the dialog.
    const char *Field;
    // True when Field lives in fmExPayments rather than on the page.
    bool InDialog;
    // Driver property the close writes this sum to.
    const char *Property;
};
// The 26 sums the extended close sends: Summ1 to Summ16, then TaxValue1 to TaxValue10.
const TCloseSumm CloseSumms[] = {
    {"edtSumm1", false, "Summ1"},          {"edtSumm2", false, "Summ2"},          {"edtSumm3", true, "Summ3"},
    {"edtSumm4", true, "Summ4"},           {"edtSumm5", true, "Summ5"},           {"edtSumm6", true, "Summ6"},
    {"edtSumm7", true, "Summ7"},           {"edtSumm8", true, "Summ8"},           {"edtSumm9", true, "Summ9"},
    {"edtSumm10", true, "Summ10"},         {"edtSumm11", true, "Summ11"},         {"edtSumm12", true, "Summ12"},
    {"edtSumm13", true, "Summ13"},         {"edtSumm14", false, "Summ14"},        {"edtSumm15", false, "Summ15"},
    {"edtSumm16", false, "Summ16"},        {"edtTaxValue1", false, "TaxValue1"},  {"edtTaxValue2", false, "TaxValue2"},
    {"edtTaxValue3", false, "TaxValue3"},  {"edtTaxValue4", false, "TaxValue4"},  {"edtTaxValue5", false, "TaxValue5"},
    {"edtTaxValue6", false, "TaxValue6"},  {"edtTaxValue7", false, "TaxValue7"},  {"edtTaxValue8", false, "TaxValue8"},
    {"edtTaxValue9", false, "TaxValue9"},  {"edtTaxValue10", false, "TaxValue10"}};

} // namespace

void TestFNOperationPage::eachSumOfTheCloseReachesItsOwnProperty_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    int row = 0;
    for (const TCloseSumm &summ : CloseSumms) {
        // Typed values cycle through TypedSumms by row index modulo its size, so neighbouring sums
        // get different inputs.
        const TTypedSumm &typed = TypedSumms[row++ % std::size(TypedSumms)];
        // Dialog rows carry the prefix "fmExPayments." in their name so they stay distinct from
        // page fields in the test output.
        QTest::addRow("%s%s", summ.InDialog ? "fmExPayments." : "", summ.Field)
            << summ.Field << summ.InDialog << typed.Typed << QStringLiteral("%1 := %2").arg(summ.Property, typed.Sent);
    }
}

// One sum typed, every other at zero: the close sends it in its own property and in no other.
void TestFNOperationPage::eachSumOfTheCloseReachesItsOwnProperty()
{
    QFETCH(QString, field);
    QFETCH(bool, inDialog);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    TOperationPage h;
    if (inDialog) {
        fmExPayments().findChild<QLineEdit *>(field)->setText(typed);
        // A dialog field takes effect only after UpdateObject, the same step
        // closeTakesTheDialogsSumsAtEveryClose relies on.
        fmExPayments().UpdateObject();
    } else {
        h.SetText(field, typed);
    }
    QVERIFY(h.Press(Close));
    QStringList properties;
    for (const TCloseSumm &summ : CloseSumms)
        properties << QString::fromLatin1(summ.Property);
    // Among all 26 properties exactly one may be written non-zero, and it must be this row's
    // property with its expected value.
    QCOMPARE(NonZeroWrites(h.Record(), properties), QStringList{sent});
}

void TestFNOperationPage::closeFailingOrWithABadSumShowsNothing_data()
{
    QTest::addColumn<TFields>("fields");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QString>("error");
    // Only "too little money" reaches the driver: 50 against the default item of 100 gets code 69
    // with no box. The other rows are refused before any call, with a box naming the property or
    // the rounding field.
    QTest::newRow("too little money") << TFields{{"edtSumm1", "50"}} << "FNCloseCheckEx = 69" << "";
    QTest::newRow("a letter in a sum") << TFields{{"edtSumm2", "1a"}} << "" << "Некорректное значение в поле\r\n\"Summ2\"";
    QTest::newRow("a letter in a tax sum") << TFields{{"edtTaxValue7", "x"}} << "" << "Некорректное значение в поле\r\n\"TaxValue7\"";
    QTest::newRow("rounding not whole")
        << TFields{{"edtRoundingSumm", "0,5"}} << ""
        << "Некорректное значение в поле \"Округление до рубля, коп.\"\r\n\"0,5\" не является целым числом";
}

void TestFNOperationPage::closeFailingOrWithABadSumShowsNothing()
{
    QFETCH(TFields, fields);
    QFETCH(QString, calls);
    QFETCH(QString, error);
    TOperationPage h;
    QVERIFY(h.Press(Sale));
    // The memo is filled first, so an empty memo afterwards proves that a failed close clears it
    // rather than leaving old text.
    h.SetMemo({QStringLiteral("прежнее")});
    h.Set(fields);
    QVERIFY(h.Press(Close));
    QCOMPARE(h.Calls().join(u';'), calls);
    QCOMPARE(h.Boxes().Errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(h.MemoText(), QString());
    // The page's buttons must be enabled again after a failure.
    QVERIFY(h.ButtonsEnabled());
}

// Cash goes in and out from the cash field, the memo untouched; out past the cash is refused.
void TestFNOperationPage::cashInAndOut()
{
    TOperationPage h;
    h.SetMemo({QStringLiteral("прежнее")});
    h.Set({{"edtSumm1", "500"}});
    // Cash income writes only Summ1 and leaves the memo alone.
    QVERIFY(h.Press(QStringLiteral("Внесение")));
    QCOMPARE(h.Record(), QStringList({"set Summ1 := Currency(500)", "call CashIncome = 0"}));
    h.Set({{"edtSumm1", "600"}});
    // Paying out 600 when only 500 was paid in is refused with code 70 and prints nothing.
    QVERIFY(h.Press(QStringLiteral("Выплата")));
    QCOMPARE(h.Calls(), QStringList({"CashOutcome = 70"}));
    h.Set({{"edtSumm1", "200"}});
    QVERIFY(h.Press(QStringLiteral("Выплата")));
    QCOMPARE(h.Calls(), QStringList({"CashOutcome = 0"}));
    QCOMPARE(h.Memo(), QStringList({"прежнее"}));
    // The tape shows only the two operations that succeeded, since it was cleared when the page
    // was built.
    QCOMPARE(h.Tape(), QStringList({"ВНЕСЕНИЕ =500.00", "ВЫПЛАТА =200.00"}));
}

void TestFNOperationPage::nonClearableSumsShownAlsoAfterAFailure()
{
    TOperationPage h;
    // The request is scripted to fail with -1, yet the memo still lists all four sums from the
    // driver's fields.
    h.Script().QueueResults(TTarvinMethod::FNGetNonClearableSumm, {{-1, {}}});
    // A raw value of 12345 is shown as 1,2345, so the raw unit is one ten-thousandth.
    Driver().Summ2 = Currency::FromRaw(12345);
    QVERIFY(h.Press(QStringLiteral("Запрос необнуляемых сумм")));
    QCOMPARE(h.Memo(), QStringList({"Сумма 1: 0", "Сумма 2: 1,2345", "Сумма 3: 0", "Сумма 4: 0"}));
}

void TestFNOperationPage::eachNonClearableSumOnItsOwnLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("memo");
    // The row's type indexes the register's non-clearable totals 0 to 3, and the memo shows it as
    // "Сумма" type + 1.
    QTest::newRow("income") << 0 << QStringList{"Сумма 1: 1,15", "Сумма 2: 0", "Сумма 3: 0", "Сумма 4: 0"};
    QTest::newRow("return of income") << 1 << QStringList{"Сумма 1: 0", "Сумма 2: 1,15", "Сумма 3: 0", "Сумма 4: 0"};
    QTest::newRow("expense") << 2 << QStringList{"Сумма 1: 0", "Сумма 2: 0", "Сумма 3: 1,15", "Сумма 4: 0"};
    QTest::newRow("return of expense") << 3 << QStringList{"Сумма 1: 0", "Сумма 2: 0", "Сумма 3: 0", "Сумма 4: 1,15"};
}

// The storage's total of one receipt type, the others nothing: it shows on its own line alone.
void TestFNOperationPage::eachNonClearableSumOnItsOwnLine()
{
    QFETCH(int, type);
    QFETCH(QStringList, memo);
    TOperationPage h;
    // Raw 11500 is 1,15 at four decimals.
    Emulator().DefaultRegister()->State().NonClearable[type] = Currency::FromRaw(11500);
    QVERIFY(h.Press(QStringLiteral("Запрос необнуляемых сумм")));
    QCOMPARE(h.Memo(), memo);
}

void TestFNOperationPage::cancelResetsTheFirstLineWhateverTheResult()
{
    TOperationPage h;
    QVERIFY(h.Press(QStringLiteral("Адм. отмена чека")));
    // With no receipt open the cancel returns 88, yet OperationBlockFirstString is still written
    // after the call.
    QCOMPARE(h.Record(), QStringList({"call SysAdminCancelCheck = 88", "set OperationBlockFirstString := 0"}));
    QVERIFY(h.Press(Sale));
    // With an open receipt the same button succeeds, and the tape ends with the annulled receipt
    // line.
    QVERIFY(h.Press(QStringLiteral("Адм. отмена чека")));
    QCOMPARE(h.Calls(), QStringList({"SysAdminCancelCheck = 0"}));
    QCOMPARE(h.Tape().last(), QStringLiteral("ЧЕК АННУЛИРОВАН"));
}

namespace {

// The operation page beside an agent page, as the main window keeps them.
struct TWithAgentPage : TOperationPage
{
    // The agent page is built from the last page of the third group with no parent and held by
    // FAgent.
    TWithAgentPage() : FAgent(static_cast<TfmFNAgent *>(CreatePage(StatusFsPageGroups()[2].Pages.last(), nullptr)))
    {
        // Both pages share FPages as owner; this is how the agent variant finds the agent page.
        Page()->SetOwner(&FPages);
        FAgent->SetOwner(&FPages);
    }
    ~TWithAgentPage()
    {
        // The pages belong to the test, not to the list.
        Page()->SetOwner(nullptr);
        FAgent->SetOwner(nullptr);
    }
    // Works like SetField but on the agent page. A name that is not a check box must name a line
    // edit there.
    void SetAgentField(const QString &name, const QString &text) const
    {
        if (auto *box = FAgent->findChild<QCheckBox *>(name))
            box->setChecked(text == u"1");
        else
            FAgent->findChild<QLineEdit *>(name)->setText(text);
    }

    // FPages is declared before FAgent, so the agent page is destroyed first; the destructor body
    // has already detached both pages.
    TPages FPages;
    std::unique_ptr<TfmFNAgent> FAgent;
};

// Caption of the item variant that sends the agent page's tags after the item.
const QString WithAgent = QStringLiteral("Добавить позицию v2 + Агент*");

} // namespace

// After the item, the agent page's item tags in their order, whatever way that page sends its own.
void TestFNOperationPage::agentVariantSendsTheItemsTags()
{
    TWithAgentPage h;
    h.SetAgentField(QStringLiteral("chkAgent6"), QStringLiteral("1"));
    // The button is checked through its property, so its widget type is not needed. The page then
    // sends its own tags by document, yet the item tags below still follow the item.
    h.FAgent->findChild<QWidget *>(QStringLiteral("rbTagsDocument"))->setProperty("checked", true);
    // Unticking these keeps their tags out of the record, so only 1073, 1226, 1171 and 1225 data
    // remain.
    for (const char *use : {"chkUse1075", "chkUse1044", "chkUse1074", "chkUse1026", "chkUse1005", "chkUse1016"})
        h.SetAgentField(QLatin1String(use), QStringLiteral("0"));
    // Two numbers separated by a comma become two 1073 members of the 1223 group.
    h.SetAgentField(QStringLiteral("edt1073"), QStringLiteral("+79001112233, 88005553535"));
    h.SetAgentField(QStringLiteral("edtSupplierINN"), QStringLiteral("500100732259"));
    h.SetAgentField(QStringLiteral("edt1171"), QStringLiteral("+79004445566"));
    h.SetAgentField(QStringLiteral("edt1225"), QStringLiteral("ООО Поставщик"));
    QVERIFY(h.Press(WithAgent));
    const QStringList record = h.Record();
    // Only the part from the item call on is compared. With chkAgent6 ticked, 1222 is sent as 64,
    // then each group is opened, filled and sent in turn.
    QCOMPARE(record.mid(record.indexOf(QStringLiteral("call FNOperation = 0"))),
             QStringList({"call FNOperation = 0",
                          "set TagNumber := 1222", "set TagType := 0", "set TagValueInt := 64", "call FNSendTagOperation = 0",
                          "set TagNumber := 1223", "call FNBeginSTLVTag = 0",
                          "set TagNumber := 1073", "set TagType := 7", "set TagValueStr := \"+79001112233\"", "call FNAddTag = 0",
                          "set TagNumber := 1073", "set TagType := 7", "set TagValueStr := \"88005553535\"", "call FNAddTag = 0",
                          "set TagNumber := 1223", "call FNSendSTLVTagOperation = 0",
                          "set TagNumber := 1226", "set TagType := 7", "set TagValueStr := \"500100732259\"",
                          "call FNSendTagOperation = 0",
                          "set TagNumber := 1224", "call FNBeginSTLVTag = 0",
                          "set TagNumber := 1171", "set TagType := 7", "set TagValueStr := \"+79004445566\"", "call FNAddTag = 0",
                          "set TagNumber := 1225", "set TagType := 7", "set TagValueStr := \"ООО Поставщик\"", "call FNAddTag = 0",
                          "set TagNumber := 1224", "call FNSendSTLVTagOperation = 0"}));
    QCOMPARE(h.Boxes().Errors, QStringList());
}

void TestFNOperationPage::agentVariantStopsAtTheFirstFailure_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QString>("calls");
    // The first row refuses the item with 51, so no tag follows. The second lets the first
    // FNAddTag pass and refuses the second, and nothing is sent after it.
    QTest::newRow("the item refused") << int(TTarvinMethod::FNOperation) << QList<int>{51} << "FNOperation = 51";
    QTest::newRow("the agent data's second member refused")
        << int(TTarvinMethod::FNAddTag) << QList<int>{0, 51}
        << "FNOperation = 0;FNSendTagOperation = 0;FNBeginSTLVTag = 0;FNAddTag = 0;FNAddTag = 51";
}

void TestFNOperationPage::agentVariantStopsAtTheFirstFailure()
{
    QFETCH(int, method);
    QFETCH(QList<int>, results);
    QFETCH(QString, calls);
    TWithAgentPage h;
    // Two fields of the 1223 group are filled so that the group has a second member to refuse.
    h.SetAgentField(QStringLiteral("edt1075"), QStringLiteral("1"));
    h.SetAgentField(QStringLiteral("edt1044"), QStringLiteral("перевод"));
    QList<TEmulatorScript::TResult> scripted;
    for (int result : results)
        scripted.append(TEmulatorScript::TResult{result, {}});
    h.Script().QueueResults(TTarvinMethod(method), scripted);
    QVERIFY(h.Press(WithAgent));
    QCOMPARE(h.Calls().join(u';'), calls);
    // A refusal by the driver raises no box, and the buttons come back enabled.
    QCOMPARE(h.Boxes().Errors, QStringList());
    QVERIFY(h.ButtonsEnabled());
}

void TestFNOperationPage::agentVariantWithoutTheAgentPage()
{
    TOperationPage h;
    // The item is still sent before the agent page is looked for; only then does the missing page
    // raise its error box.
    QVERIFY(h.Press(WithAgent));
    QCOMPARE(h.Calls(), QStringList({"FNOperation = 0"}));
    QCOMPARE(h.Boxes().Errors, QStringList({"Cannot find Agent page"}));
    QVERIFY(h.ButtonsEnabled());
}

// The moc output is included here because the Q_OBJECT class is declared in this source file.
REGISTER_TEST(TestFNOperationPage)
#include "tst_fmuFNOperation.moc"
