/*
 * Tests the work-type choice page and the client-type page against the emulated register. Each
 * test builds a TChoiceFixture, which resets the emulator with a model profile, creates the global
 * driver and seeds the controller's registration data, register name and serial. The tests then
 * show a page with FormShow, read or set its "listBox", call Next and check what the page left in
 * Controller(): the next page class and the registration flags. The fixture's destructor frees the
 * driver and clears ZeltMode, because the controller is shared by every test class.
 */
#include "Emulator.h"
#include "FakeWizardWindow.h"
#include "TestRegistry.h"
#include "fmuCalculationStateReport.h"
#include "fmuCheckStatus.h"
#include "fmuFFD.h"
#include "fmuKKTParamsZelt.h"
#include "fmuOFDParams.h"
#include "fmuSelectClientType.h"
#include "fmuSelectWorkType.h"
#include "wizard/untDriver.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

// The default model without an operator's table (model parameter 73 at 0).
const TModelProfile &ModelWithoutOperator()
{
    // The lambda runs once. The copy of the default profile with parameter 73 set to 0 lives for
    // the whole run, so the reference returned stays valid for every caller.
    static const TModelProfile profile = [] {
        TModelProfile p = DefaultModelProfile();
        p.Params[73] = 0;
        return p;
    }();
    return profile;
}

struct TChoiceFixture
{
    explicit TChoiceFixture(const TModelProfile &profile = DefaultModelProfile())
    {
        // Reset comes before the driver is created, so the driver works against the fresh emulator
        // with the chosen profile.
        Emulator().Reset(profile);
        RegisterEmulatedTarvin();
        CreateGlobalDriver();
        Controller().RegParams = TRegParams();
        Controller().KKTName = QStringLiteral("ЭМУЛЯТОР-Ф 04");
        Controller().KKTSN = QStringLiteral("0000000000012345");
    }
    ~TChoiceFixture()
    {
        FreeGlobalDriver();
        // operation() sets ZeltMode on some rows. Clearing it here keeps client-firm mode from
        // leaking into the next test.
        Controller().ZeltMode = false;
    }

    TFakeWizardWindow Window;
};

// Gathers the item texts row by row, so a whole list compares in one QCOMPARE. An empty widget
// gives an empty list.
QStringList Items(QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

} // namespace

// The operation choice and the client type.
class TestSelectWorkTypePage : public QObject
{
    Q_OBJECT

private slots:
    void operationsOfTheModel_data();
    void operationsOfTheModel();
    void operation_data();
    void operation();
    void clientType();
};

void TestSelectWorkTypePage::operationsOfTheModel_data()
{
    QTest::addColumn<bool>("operatorTable");
    QTest::newRow("parameter 73 above 0: six") << true;
    QTest::newRow("parameter 73 at 0: five") << false;
}

void TestSelectWorkTypePage::operationsOfTheModel()
{
    QFETCH(bool, operatorTable);
    TChoiceFixture f(operatorTable ? DefaultModelProfile() : ModelWithoutOperator());
    TfmSelectWorkType page;
    page.FormShow();
    // These five entries are expected with either profile. The sixth appears only when parameter
    // 73 is above 0.
    QStringList expected = {"Регистрация новой ККТ", "Перерегистрация ККТ без замены ФН",
                            "Перерегистрация ККТ с заменой ФН", "Отчет о текущем состоянии расчетов",
                            "Закрытие архива ФН"};
    if (operatorTable)
        expected << "Настройка связи с ОФД";
    auto *list = page.findChild<QListWidget *>(QStringLiteral("listBox"));
    QCOMPARE(Items(list), expected);
    QCOMPARE(list->currentRow(), 0);
    // FormShow also records in OFDEnabled whether the model has the operator's table, so it
    // follows the data row.
    QCOMPARE(Controller().RegParams.OFDEnabled, operatorTable);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblDevice"))->text(), "ЭМУЛЯТОР-Ф 04, зав. номер 0000000000012345");
    // Only Call lines are compared. Showing the page reads one model parameter and then lets go of
    // the register.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call),
             QStringList({"c1 call ReadModelParamValue = 0", "c1 call Disconnect = 0"}));
}

void TestSelectWorkTypePage::operation_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("zelt");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("firstTime");
    QTest::addColumn<bool>("newFN");
    QTest::addColumn<bool>("ofdSetting");
    // Columns: the row picked, client-firm mode, the expected next page's class name, FirstTime,
    // NewFN and IsOFDSettingMode. Rows 1 and 2 go to the client-firm parameter page only in
    // client-firm mode, and row 2 differs from row 1 only by NewFN.
    QTest::newRow("registration") << 0 << false << "TFmCheckStatusBeforeRegistration" << true << false << false;
    QTest::newRow("registration, client firm") << 0 << true << "TFmCheckStatusBeforeRegistration" << true << false << false;
    QTest::newRow("re-registration") << 1 << false << "TFmCheckStatusBeforeReRegistration" << false << false << false;
    QTest::newRow("re-registration, client firm") << 1 << true << "TfmKKTParamsZelt" << false << false << false;
    QTest::newRow("new storage") << 2 << false << "TFmCheckStatusBeforeReRegistration" << false << true << false;
    QTest::newRow("new storage, client firm") << 2 << true << "TfmKKTParamsZelt" << false << true << false;
    QTest::newRow("settlement report") << 3 << false << "TfmCalculationStateReport" << false << false << false;
    QTest::newRow("archive closing") << 4 << false << "TFmCheckStatusBeforeCloseFN" << false << false << false;
    QTest::newRow("operator link") << 5 << false << "TfmOFDParams" << false << false << true;
}

void TestSelectWorkTypePage::operation()
{
    QFETCH(int, row);
    QFETCH(bool, zelt);
    QFETCH(QString, next);
    QFETCH(bool, firstTime);
    QFETCH(bool, newFN);
    QFETCH(bool, ofdSetting);
    TChoiceFixture f;
    // ZeltMode is set before the page is built and shown, since Next reads it to pick the
    // following page.
    Controller().ZeltMode = zelt;
    TfmSelectWorkType page;
    page.FormShow();
    page.findChild<QListWidget *>(QStringLiteral("listBox"))->setCurrentRow(row);
    page.Next();
    // NextPageClass is a meta-object, so its className is compared with the expected text.
    QCOMPARE(QString::fromLatin1(Controller().NextPageClass->className()), next);
    QCOMPARE(Controller().RegParams.FirstTime, firstTime);
    QCOMPARE(Controller().RegParams.NewFN, newFN);
    QCOMPARE(Controller().IsOFDSettingMode, ofdSetting);
}

void TestSelectWorkTypePage::clientType()
{
    TChoiceFixture f;
    TfmSelectClientType page;
    page.FormShow();
    auto *list = page.findChild<QListWidget *>(QStringLiteral("listBox"));
    QCOMPARE(Items(list), QStringList({"Юридическое лицо", "Индивидуальный предприниматель"}));
    // With the default row 0 selected, Next sets Yur. Row 1 then clears it, and both choices lead
    // to TfmFFD.
    page.Next();
    QVERIFY(Controller().Yur);
    list->setCurrentRow(1);
    page.Next();
    QVERIFY(!Controller().Yur);
    QCOMPARE(Controller().NextPageClass, PageClass<TfmFFD>());
}

REGISTER_TEST(TestSelectWorkTypePage)
#include "tst_fmuSelectWorkType.moc"
