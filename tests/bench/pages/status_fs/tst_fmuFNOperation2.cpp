/*
 * Tests the correction-receipt page through a harness that drives its controls against the
 * emulated register and records each property the page sets and each driver call it makes. Each
 * test builds a TCorrectionPage, fills fields through Set or SetText, and presses one of the four
 * buttons. It then compares the recorded lines, the calls, the memo or the error boxes.
 * Data-driven slots pair the fields typed with the property values expected at the driver. The
 * failing-step rows queue result codes in the harness's script before the press so that a chosen
 * call fails.
 */
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace {

// The four button captions, in the order the page shows them; pageHasItsControls compares
// Captions() against exactly this order.
const QString Begin = QStringLiteral("Начать форм. чека коррекции (ФФД 1.05)");
const QString WithTags = QStringLiteral("Сформировать чек коррекции с основанием (ФФД 1.05)");
const QString Build2 = QStringLiteral("Сформировать чек коррекции v2 (ФФД 1.05)");
const QString Build1 = QStringLiteral("Сформировать чек коррекции v1 (устаревш.)");

// The page on a registered register, its shift still closed.
struct TCorrectionPage : TPageHarness
{
    // The harness opens the named page from the status pages' groups, then MakeRegisterFiscal runs
    // on the emulator's default register, so every test starts from a registered register; no
    // shift is opened here.
    TCorrectionPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Чек коррекции (ФФД 1.05)"))
    {
        MakeRegisterFiscal(*Emulator().DefaultRegister());
    }

    // An edit's or a list's text, or a check box ticked by "1".
    void Set(const TFields &fields)
    {
        // A name that finds a QCheckBox ticks it only for the exact text "1", and any other text
        // unticks it; every other name goes to SetText, so a list takes its item's full caption,
        // as in "3. Коррекция расхода".
        for (const auto &[name, text] : fields)
            if (auto *box = Page()->findChild<QCheckBox *>(name))
                box->setChecked(text == u"1");
            else
                SetText(name, text);
    }
};

} // namespace


// The page "Чек коррекции (ФФД 1.05)": the correction receipt begun, its basis sent and built.
class TestFNOperation2Page : public QObject
{
    Q_OBJECT

private slots:
    void pageHasItsControls();
    void correctionWithItsBasisIsBuilt();
    void fullBuildSendsTheListsCodes_data();
    void fullBuildSendsTheListsCodes();
    void eachSumReachesItsOwnProperty_data();
    void eachSumReachesItsOwnProperty();
    void olderBuildWritesOnlyItsSumAndType();
    void failingStepSkipsTheRest_data();
    void failingStepSkipsTheRest();
    void badSumIsAnErrorBeforeAnyCall();
};

// Checks the page's object name, its captions in order, the three lists' starting items, the
// length limits of the twelfth sum (16) and the basis number (32), and the date picker's starting
// value.
void TestFNOperation2Page::pageHasItsControls()
{
    TCorrectionPage h;
    QCOMPARE(h.Page()->objectName(), QStringLiteral("fmFNOperation2"));
    QCOMPARE(h.Captions(), QStringList({Begin, WithTags, Build2, Build1}));
    QCOMPARE(h.Text("cbCorrectionType"), QStringLiteral("0. Cамостоятельно "));
    QCOMPARE(h.Text("cbCalculationSign"), QStringLiteral("1. Коррекция прихода"));
    QCOMPARE(h.Text("cbTaxSystem"), QStringLiteral("Общая"));
    QCOMPARE(h.Page()->findChild<QLineEdit *>(QStringLiteral("edtSumm12"))->maxLength(), 16);
    QCOMPARE(h.Page()->findChild<QLineEdit *>(QStringLiteral("edtDocNumber"))->maxLength(), 32);
    QCOMPARE(h.Page()->findChild<QDateEdit *>(QStringLiteral("dtpDate"))->date(), QDate(2026, 6, 1));
}

// The basis number goes though the correction is the user's own, the date at midnight; the result's
// three lines with the colon in column 26, a fiscal sign past 2^31 unsigned.
void TestFNOperation2Page::correctionWithItsBasisIsBuilt()
{
    TCorrectionPage h;
    // Only the basis number and two sums are typed; every other sum keeps its default and is sent
    // as Currency(0), and the date picker keeps its starting value.
    h.Set({{"edtDocNumber", "20"}, {"edtSumm1", "150"}, {"edtSumm2", "150"}});
    // The sixteen sums are written in the page's order, with Summ12 followed directly by Summ17,
    // after the two tags and before the flag and type properties.
    const QStringList sums{"set Summ1 := Currency(150)", "set Summ2 := Currency(150)", "set Summ3 := Currency(0)",
                           "set Summ4 := Currency(0)",   "set Summ5 := Currency(0)",   "set Summ6 := Currency(0)",
                           "set Summ7 := Currency(0)",   "set Summ8 := Currency(0)",   "set Summ9 := Currency(0)",
                           "set Summ10 := Currency(0)",  "set Summ11 := Currency(0)",  "set Summ12 := Currency(0)",
                           "set Summ17 := Currency(0)",  "set Summ18 := Currency(0)",  "set Summ19 := Currency(0)",
                           "set Summ20 := Currency(0)"};
    // Verify presses WithTags and compares the record and the memo: begin, tag 1179 as type 7 with
    // the quoted number, tag 1178 as type 6, then the sums, AddTaxesEnabled False, the default
    // list codes 0, 1 and 1, and the build call.
    h.Verify({WithTags,
              QStringList{"call FNBeginCorrectionReceipt = 0", "set TagNumber := 1179", "set TagType := 7",
                          "set TagValueStr := \"20\"", "call FNSendTag = 0", "set TagNumber := 1178",
                          "set TagType := 6", "set TagValueDateTime := Date(01.06.2026)", "call FNSendTag = 0"}
                  + sums
                  + QStringList{"set AddTaxesEnabled := False", "set CorrectionType := 0", "set CalculationSign := 1",
                                "set TaxType := 1", "call FNBuildCorrectionReceipt2 = 0"},
              " Номер чека              : 1\n"
              " Номер ФД                : 2\n"
              " Фискальный признак      : 247137580"});
    // The number and the date sent alone make the correction's basis.
    QCOMPARE(Emulator().DefaultRegister()->LastDocument().Tags().first().Text(),
             QStringLiteral("1174:8{1179:7=\"20\",1178:6=Date(01.06.2026)}"));
}

// Each row pairs the fields set before the press with the property values the full build must
// write; properties a row does not name are not checked.
void TestFNOperation2Page::fullBuildSendsTheListsCodes_data()
{
    QTest::addColumn<TFields>("fields");
    QTest::addColumn<TFields>("sent");
    // The tax system is sent as a code per item rather than a running index: ЕНВД as 8 and ПСН as
    // 32, while the default "Общая" goes as 1 in correctionWithItsBasisIsBuilt.
    QTest::newRow("ЕНВД") << TFields{{"cbTaxSystem", "ЕНВД"}} << TFields{{"TaxType", "8"}};
    QTest::newRow("ПСН") << TFields{{"cbTaxSystem", "ПСН"}} << TFields{{"TaxType", "32"}};
    QTest::newRow("expense") << TFields{{"cbCalculationSign", "3. Коррекция расхода"}}
                             << TFields{{"CalculationSign", "3"}};
    QTest::newRow("by order") << TFields{{"cbCorrectionType", "1. По предписанию"}} << TFields{{"CorrectionType", "1"}};
    // A decimal comma in the typed sum reaches the driver as a point, so "1,5" becomes
    // Currency(1.5), and ticking chkAddTaxes turns AddTaxesEnabled to True.
    QTest::newRow("taxes at 5% and 7%") << TFields{{"chkAddTaxes", "1"}, {"edtSumm19", "1,5"}}
                                        << TFields{{"AddTaxesEnabled", "True"}, {"Summ19", "Currency(1.5)"}};
}

void TestFNOperation2Page::fullBuildSendsTheListsCodes()
{
    QFETCH(TFields, fields);
    QFETCH(TFields, sent);
    TCorrectionPage h;
    h.Set(fields);
    QVERIFY(h.Press(Build2));
    // QMap::value gives an empty string for a property never written, so a missing write fails the
    // comparison instead of passing.
    const QMap<QString, QString> written = Written(h.Record());
    for (const auto &[property, value] : sent)
        QCOMPARE(written.value(property), value);
}

namespace {

// The page's sixteen sums and the properties they fill, in the page's order.
const std::pair<const char *, const char *> SummProperties[] = {
    {"edtSumm1", "Summ1"},   {"edtSumm2", "Summ2"},   {"edtSumm3", "Summ3"},   {"edtSumm4", "Summ4"},
    {"edtSumm5", "Summ5"},   {"edtSumm6", "Summ6"},   {"edtSumm7", "Summ7"},   {"edtSumm8", "Summ8"},
    {"edtSumm9", "Summ9"},   {"edtSumm10", "Summ10"}, {"edtSumm11", "Summ11"}, {"edtSumm12", "Summ12"},
    {"edtSumm17", "Summ17"}, {"edtSumm18", "Summ18"}, {"edtSumm19", "Summ19"}, {"edtSumm20", "Summ20"}};

} // namespace

// Rows cycle through TypedSumms with row modulo its size, so the sixteen fields reuse its entries
// in turn; each row's expected line joins the field's property with that entry's Sent text.
void TestFNOperation2Page::eachSumReachesItsOwnProperty_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    int row = 0;
    for (const auto &[field, property] : SummProperties) {
        const TTypedSumm &summ = TypedSumms[row++ % std::size(TypedSumms)];
        // The row is named by the field, so a failure names the edit whose sum went astray.
        QTest::newRow(field) << field << summ.Typed << QStringLiteral("%1 := %2").arg(property, summ.Sent);
    }
}

// One sum typed, the others at zero: the build sends it in its own property and in no other.
void TestFNOperation2Page::eachSumReachesItsOwnProperty()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    TCorrectionPage h;
    // Only this one field is typed, and the other fifteen keep their zero defaults.
    h.SetText(field, typed);
    QVERIFY(h.Press(Build2));
    QStringList properties;
    for (const auto &summ : SummProperties)
        properties << QString::fromLatin1(summ.second);
    // NonZeroWrites keeps from the record only the non-zero writes to the sixteen sum properties,
    // so exactly one line must remain: the field's own property with its value.
    QCOMPARE(NonZeroWrites(h.Record(), properties), QStringList{sent});
}

// Only the sum and the calculation sign are read: a bad payment field stops nothing.
void TestFNOperation2Page::olderBuildWritesOnlyItsSumAndType()
{
    TCorrectionPage h;
    // Begin is pressed first so that a correction receipt is open when the older build runs.
    QVERIFY(h.Press(Begin));
    // edtSumm2 holds "x", which the full build refuses before any call (see
    // badSumIsAnErrorBeforeAnyCall); this build never reads it.
    h.Set({{"edtSumm1", "100"}, {"edtSumm2", "x"}, {"cbCalculationSign", "3. Коррекция расхода"}});
    // The calculation sign's code 3 is sent as CheckType, and Summ1 is the only sum written.
    h.Verify({Build1, {"set Summ1 := Currency(100)", "set CheckType := 3", "call FNBuildCorrectionReceipt = 0"},
              " Номер чека              : 1\n"
              " Номер ФД                : 2\n"
              " Фискальный признак      : 3714972497"});
}

// A failing call ends the press silently: nothing after it is called and the memo stays empty.
void TestFNOperation2Page::failingStepSkipsTheRest_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("calls");
    // Codes are queued for one method and taken one per call in order, so the "date tag" row lets
    // the first FNSendTag return 0 and fails the second with 9.
    QTest::newRow("begin") << int(TTarvinMethod::FNBeginCorrectionReceipt) << QList<int>{2} << WithTags
                           << QStringList{"FNBeginCorrectionReceipt = 2"};
    QTest::newRow("number tag") << int(TTarvinMethod::FNSendTag) << QList<int>{9} << WithTags
                                << QStringList{"FNBeginCorrectionReceipt = 0", "FNSendTag = 9"};
    QTest::newRow("date tag") << int(TTarvinMethod::FNSendTag) << QList<int>{0, 9} << WithTags
                              << QStringList{"FNBeginCorrectionReceipt = 0", "FNSendTag = 0", "FNSendTag = 9"};
    // Nothing begun: the register refuses the build.
    QTest::newRow("full build alone") << int(TTarvinMethod::FNBuildCorrectionReceipt2) << QList<int>{} << Build2
                                      << QStringList{"FNBuildCorrectionReceipt2 = 88"};
}

void TestFNOperation2Page::failingStepSkipsTheRest()
{
    QFETCH(int, method);
    QFETCH(QList<int>, codes);
    QFETCH(QString, button);
    QFETCH(QStringList, calls);
    TCorrectionPage h;
    // The memo starts with "old", so finding it empty afterwards shows the press cleared it and
    // wrote nothing after the failing call.
    h.SetMemo({"old"});
    h.Script().QueueCodes(TTarvinMethod(method), codes);
    QVERIFY(h.Press(button));
    QCOMPARE(h.Calls(), calls);
    QCOMPARE(h.Memo(), QStringList());
    // A failing driver code shows no error box, and ButtonsEnabled confirms that the buttons are
    // enabled again once the press ends.
    QCOMPARE(h.Boxes().Errors, QStringList());
    QVERIFY(h.ButtonsEnabled());
}

void TestFNOperation2Page::badSumIsAnErrorBeforeAnyCall()
{
    TCorrectionPage h;
    // "1x" in the fifth sum is refused while the fields are read, before FNBuildCorrectionReceipt2
    // or any other call; the error names the property Summ5 rather than the edit, with CR LF
    // before the quoted name.
    h.SetText("edtSumm5", "1x");
    QVERIFY(h.Press(Build2));
    QCOMPARE(h.Calls(), QStringList());
    QCOMPARE(h.Boxes().Errors, QStringList({"Некорректное значение в поле\r\n\"Summ5\""}));
}

REGISTER_TEST(TestFNOperation2Page)

#include "tst_fmuFNOperation2.moc"
