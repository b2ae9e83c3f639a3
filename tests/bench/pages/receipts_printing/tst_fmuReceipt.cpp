/*
 * Tests the legacy receipt page "Регистрация (устаревш.)" against a fiscal emulated register.
 * TReceiptPage prepares a private settings file, the bench dialogs and a clean tape, and tears
 * them down in reverse order. Each test presses captioned buttons and checks the recorded property
 * writes and calls, the tape text, the page's result fields and the error boxes. Sums 5 to 16 live
 * in the fmExPayments2 dialog: they are set there and pushed with UpdateObject before a close
 * reads them.
 */
#include "BenchDialogs.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "EmulatorScript.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"
#include "bench/core/untDriver.h"
#include "fmuExpayments2.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The page on a registered register, the payment dialog made on a settings file of the test's own,
// the paper clean.
struct TReceiptPage : TPageHarness
{
    // FDir and FMainWindow are members, so they already exist when the body runs. The settings
    // path is set before the dialogs are created, and the tape is cleared so that Tape shows only
    // this test's printing.
    TReceiptPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Регистрация (устаревш.)"))
    {
        SetBenchSettingsFile(FDir.filePath(QStringLiteral("bench.ini")));
        CreateBenchDialogs(&FMainWindow);
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        Emulator().DefaultRegister()->Tape().Clear();
    }
    // The dialogs are freed before the settings path is cleared. FDir is destroyed after this body
    // and takes bench.ini with it.
    ~TReceiptPage()
    {
        FreeBenchDialogs();
        SetBenchSettingsFile(QString());
    }

    // Fields are applied in the order given, chosen by widget type. A checkbox is checked only for
    // "1", a spin box takes toInt (0 for non-numbers), and any other widget goes through SetText.
    void Set(const TFields &fields)
    {
        for (const auto &[name, text] : fields) {
            if (auto *box = Page()->findChild<QCheckBox *>(name))
                box->setChecked(text == u"1");
            else if (auto *spin = Page()->findChild<QSpinBox *>(name))
                spin->setValue(text.toInt());
            else
                SetText(name, text);
        }
    }
    // The methods called by the last press, without their results.
    QStringList Methods() const
    {
        // For example, "CloseCheckWithKPK = 88" becomes "CloseCheckWithKPK".
        QStringList methods = Calls();
        for (QString &method : methods)
            method = method.section(QStringLiteral(" = "), 0, 0);
        return methods;
    }
    QStringList Tape() const { return Emulator().DefaultRegister()->Tape().Text(); }

    QTemporaryDir FDir;
    QWidget FMainWindow;
};

// What every item button sets before its method, with the page's defaults.
const QStringList ItemFields = {
    "set Summ1 := Currency(0)", "set Price := Currency(100)", "set Quantity := Double(1)", "set Department := 1",
    "set Tax1 := 0",           "set Tax2 := 0",               "set Tax3 := 0",             "set Tax4 := 0",
    "set UseWareCode := False", "set WareCode := 1",          "call Connect",              "set StringForPrinting := \"Булка\""};

} // namespace


// The page "Регистрация (устаревш.)": the legacy receipt commands.
class TestReceiptPage : public QObject
{
    Q_OBJECT

private slots:
    void pageHasItsControls();
    void itemButtonsSetTheItemThenCallTheirMethod_data();
    void itemButtonsSetTheItemThenCallTheirMethod();
    void closes_data();
    void closes();
    void eachFieldOfTheCloseReachesItsOwnProperty_data();
    void eachFieldOfTheCloseReachesItsOwnProperty();
    void failedCloseClearsTheResultFields();
    void inputErrors_data();
    void inputErrors();
    void excisableOperationAndReceiptCommands();
    void correctionCaptionsFollowTheModel();
    void aReceiptWithADiscountAndACharge();
};

void TestReceiptPage::pageHasItsControls()
{
    TReceiptPage h;
    QCOMPARE(h.Page()->objectName(), QStringLiteral("fmReceipt"));
    // The page shows 25 captions, and the text fields start with the defaults that ItemFields and
    // the closes rely on.
    QCOMPARE(h.Captions().size(), 25);
    QCOMPARE(h.Text("edtName"), QStringLiteral("Булка"));
    QCOMPARE(h.Text("edtStringForPrint"), QStringLiteral("Строка для печати"));
    QCOMPARE(h.Text("cbTax3"), QStringLiteral("нет"));
    QCOMPARE(h.Page()->findChild<QLineEdit *>(QStringLiteral("edtQuantity"))->maxLength(), 25);
    QCOMPARE(h.Page()->findChild<QLineEdit *>(QStringLiteral("edtDiscountOnCheck"))->maxLength(), 100);
    // Nothing chosen in the type lists; the number only with a numbered receipt.
    for (const char *name : {"cbCheckType", "cbOperationType"})
        QCOMPARE(h.Page()->findChild<QComboBox *>(QLatin1String(name))->currentIndex(), -1);
    // Combo items carry a data value that can differ from their row index.
    QCOMPARE(h.Page()->findChild<QComboBox *>(QStringLiteral("cbOperationType"))->itemData(7).toInt(), 19);
    auto *number = h.Page()->findChild<QWidget *>(QStringLiteral("seNumber"));
    QVERIFY(!number->isEnabled());
    // Choosing this entry in cbNumber enables the number spin box.
    h.SetText(QStringLiteral("cbNumber"), QStringLiteral("№ ТРК"));
    QVERIFY(number->isEnabled());
    QVERIFY(h.Page()->findChild<QLineEdit *>(QStringLiteral("edtKPKStr"))->isReadOnly());
}

void TestReceiptPage::itemButtonsSetTheItemThenCallTheirMethod_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("method");
    const std::pair<const char *, const char *> buttons[] = {
        {"Продажа", "Sale"},        {"Покупка", "Buy"},           {"Возврат продажи", "ReturnSale"},
        {"Возврат покупки", "ReturnBuy"}, {"Сторно", "Storno"},   {"Продажа (Точно)", "SaleEx"},
        {"Надбавка", "Charge"},     {"Сторно надбавки", "StornoCharge"}, {"Скидка", "Discount"},
        {"Сторно скидки", "StornoDiscount"}};
    // The captions double as the row names.
    for (const auto &[caption, method] : buttons)
        QTest::newRow(caption) << QString::fromUtf8(caption) << QString::fromUtf8(method);
}

void TestReceiptPage::itemButtonsSetTheItemThenCallTheirMethod()
{
    QFETCH(QString, caption);
    QFETCH(QString, method);
    TReceiptPage h;
    QVERIFY(h.Press(caption));
    // ItemFields places "call Connect" between the numeric writes and the name, so the full record
    // is compared, not just the final call.
    QCOMPARE(h.Record(TPageHarness::TResults::Without), ItemFields + QStringList{QStringLiteral("call ") + method});
    QVERIFY(h.Boxes().Errors.isEmpty());
    QVERIFY(h.ButtonsEnabled());
}

void TestReceiptPage::closes_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TFields>("sent");
    QTest::addColumn<QStringList>("unsent");
    QTest::addColumn<QString>("kpk");
    QTest::addColumn<QString>("tape");
    const QStringList none;
    // The default item is price 100 times quantity 1, paid with 150, so the change is 50.00.
    QTest::newRow("plain") << "Закрыть чек"
                           << TFields{{"Summ1", "Currency(150)"}, {"Tax1", "1"}, {"DiscountOnCheck", "Double(0)"},
                                      {"StringForPrinting", "\"Спасибо\""}}
                           << QStringList{"Summ5", "DiscountValue"} << "" << "СДАЧА =50.00";
    QTest::newRow("with KPK") << "Закр. чека c КПК" << TFields{{"Summ1", "Currency(150)"}, {"StringForPrinting", "\"Спасибо\""}}
                              << QStringList{"Summ5"} << "kpk" << "СДАЧА =50.00";
    QTest::newRow("extended: the dialog's sums") << "Закрыть чек расш."
                                                 << TFields{{"Summ1", "Currency(150)"}, {"Summ5", "Currency(0)"},
                                                            {"Summ16", "Currency(0)"}, {"StringForPrinting", "\"Спасибо\""}}
                                                 << none << "" << "СДАЧА =50.00";
    // The absolute discount of 10 lowers the total to 90, so the change is 150 - 90 = 60.00.
    QTest::newRow("Bel.: neither taxes nor the string")
        << "Закрыть чек Бел." << TFields{{"Summ1", "Currency(150)"}, {"DiscountValue", "Currency(10)"}, {"ChargeValue", "Currency(0)"}}
        << QStringList{"Tax1", "StringForPrinting", "Summ5"} << "" << "СДАЧА =60.00";
}

// A sale of 100 closed with 150 in cash, a tax group and a text of its own.
void TestReceiptPage::closes()
{
    QFETCH(QString, caption);
    QFETCH(TFields, sent);
    QFETCH(QStringList, unsent);
    QFETCH(QString, kpk);
    QFETCH(QString, tape);
    TReceiptPage h;
    QVERIFY(h.Press(QStringLiteral("Продажа")));
    // edtDiscountValue is filled for every row, but only the "Бел." close sends it, as its unsent
    // lists show.
    h.Set({{"edtSumm1", "150"}, {"cbTax1", "1 группа"}, {"edtStringForPrint", "Спасибо"}, {"edtDiscountValue", "10"}});
    QVERIFY(h.Press(caption));
    const QMap<QString, QString> written = Written(h.Record());
    for (const auto &[property, value] : sent)
        QCOMPARE(written.value(property), value);
    for (const QString &property : unsent)
        QVERIFY2(!written.contains(property), qPrintable(property));
    QVERIFY(h.Tape().contains(tape));
    // "СДАЧА =50.00" becomes "50,00": the page shows the change with a decimal comma.
    QCOMPARE(h.Text("edtChange"), tape.section(u'=', 1).replace(u'.', u','));
    // The KPK field is filled only after the close with KPK.
    QCOMPARE(h.Text("edtKPKStr").isEmpty(), kpk.isEmpty());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

namespace {

// The sums and tax groups the closes send and where each is set: on the page, or (sums 5 to 16) in the
// dialog "Доп. типы оплаты", whose edtSumm17 gives sum 16.
struct TCloseField
{
    const char *Caption;
    const char *Field;
    bool InDialog;
    const char *Property;
};
// The table holds 22 entries, one per sum or tax property. The tax rows type a group name, while
// the sums take their values from TypedSumms.
const TCloseField CloseFields[] = {
    {"Закрыть чек расш.", "edtSumm1", false, "Summ1"},   {"Закрыть чек расш.", "edtSumm2", false, "Summ2"},
    {"Закрыть чек расш.", "edtSumm3", false, "Summ3"},   {"Закрыть чек расш.", "edtSumm4", false, "Summ4"},
    {"Закрыть чек расш.", "edtSumm5", true, "Summ5"},    {"Закрыть чек расш.", "edtSumm6", true, "Summ6"},
    {"Закрыть чек расш.", "edtSumm7", true, "Summ7"},    {"Закрыть чек расш.", "edtSumm8", true, "Summ8"},
    {"Закрыть чек расш.", "edtSumm9", true, "Summ9"},    {"Закрыть чек расш.", "edtSumm10", true, "Summ10"},
    {"Закрыть чек расш.", "edtSumm11", true, "Summ11"},  {"Закрыть чек расш.", "edtSumm12", true, "Summ12"},
    {"Закрыть чек расш.", "edtSumm13", true, "Summ13"},  {"Закрыть чек расш.", "edtSumm14", true, "Summ14"},
    {"Закрыть чек расш.", "edtSumm15", true, "Summ15"},  {"Закрыть чек расш.", "edtSumm17", true, "Summ16"},
    {"Закрыть чек расш.", "cbTax1", false, "Tax1"},      {"Закрыть чек расш.", "cbTax2", false, "Tax2"},
    {"Закрыть чек расш.", "cbTax3", false, "Tax3"},      {"Закрыть чек расш.", "cbTax4", false, "Tax4"},
    {"Закрыть чек Бел.", "edtDiscountValue", false, "DiscountValue"},
    {"Закрыть чек Бел.", "edtChargeValue", false, "ChargeValue"}};

} // namespace

void TestReceiptPage::eachFieldOfTheCloseReachesItsOwnProperty_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    int row = 0;
    // Rows cycle through TypedSumms by row index modulo its size, so the sample inputs spread over
    // all properties. Tax rows always type "3 группа" and expect 3.
    for (const TCloseField &close : CloseFields) {
        const QString caption = QString::fromUtf8(close.Caption);
        // Dialog fields get the "fmExPayments2." prefix in the row name.
        const QString name = caption + u' ' + (close.InDialog ? QStringLiteral("fmExPayments2.") : QString()) + close.Field;
        const TTypedSumm &summ = TypedSumms[row++ % std::size(TypedSumms)];
        const bool tax = QByteArray(close.Field).startsWith("cbTax");
        QTest::newRow(qPrintable(name)) << caption << close.Field << close.InDialog
                                        << (tax ? QStringLiteral("3 группа") : QString::fromUtf8(summ.Typed))
                                        << QStringLiteral("%1 := %2").arg(close.Property, tax ? "3" : summ.Sent);
    }
}

// One field set, every other sum and tax group at zero: the close sends it in its own property and in
// no other.
void TestReceiptPage::eachFieldOfTheCloseReachesItsOwnProperty()
{
    QFETCH(QString, caption);
    QFETCH(QString, field);
    QFETCH(bool, inDialog);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    TReceiptPage h;
    if (inDialog) {
        // The dialog's line edit is written directly, and UpdateObject moves it into the dialog's
        // object, where the close reads it.
        fmExPayments2().findChild<QLineEdit *>(field)->setText(typed);
        fmExPayments2().UpdateObject();
    } else {
        h.Set({{field, typed}});
    }
    QVERIFY(h.Press(caption));
    QStringList properties;
    for (const TCloseField &close : CloseFields)
        properties << QString::fromLatin1(close.Property);
    // The record is filtered to the table's properties with nonzero values, and exactly the one
    // expected write must remain.
    QCOMPARE(NonZeroWrites(h.Record(), properties), QStringList{sent});
}

// The result fields show the last answer: filled on success, emptied by a failure.
void TestReceiptPage::failedCloseClearsTheResultFields()
{
    TReceiptPage h;
    QVERIFY(h.Press(QStringLiteral("Продажа")));
    QVERIFY(h.Press(QStringLiteral("Подытог чека")));
    // One default sale gives a subtotal of 100,00.
    QCOMPARE(h.Text("edtCheckSubTotal"), QStringLiteral("100,00"));
    h.Set({{"edtSumm1", "100"}});
    // Paying exactly the subtotal of 100 leaves a change of 0,00.
    QVERIFY(h.Press(QStringLiteral("Закр. чека c КПК")));
    QVERIFY(!h.Text("edtKPKStr").isEmpty());
    QCOMPARE(h.Text("edtChange"), QStringLiteral("0,00"));
    // No receipt is open now: the register refuses, and the page reports nothing itself.
    QVERIFY(h.Press(QStringLiteral("Закр. чека c КПК")));
    // The close comes back with 88; the fields filled by the previous close are emptied, and the
    // subtotal field empties on its next press too.
    QCOMPARE(h.Calls(), QStringList({"CloseCheckWithKPK = 88"}));
    QCOMPARE(h.Text("edtChange"), QString());
    QCOMPARE(h.Text("edtKPKStr"), QString());
    QVERIFY(h.Press(QStringLiteral("Подытог чека")));
    QCOMPARE(h.Text("edtCheckSubTotal"), QString());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestReceiptPage::inputErrors_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TFields>("fields");
    QTest::addColumn<QString>("error");
    // Errors take two shapes. Some name a captioned field plus the rejected value; others put the
    // bare property name on the next line.
    const QString field = QStringLiteral("Некорректное значение в поле");
    QTest::newRow("price") << "Продажа" << TFields{{"edtPrice", "1a"}} << field + "\r\n\"Price\"";
    QTest::newRow("cash of the item") << "Скидка" << TFields{{"edtSumm1", "x"}} << field + "\r\n\"Summ1\"";
    QTest::newRow("quantity with a point") << "Покупка" << TFields{{"edtQuantity", "1.5"}}
                                           << field + " \"Количество\"\r\n\"1.5\" не является числом с плавающей точкой";
    QTest::newRow("quantity nan") << "Сторно" << TFields{{"edtQuantity", "nan"}}
                                  << field + " \"Количество\"\r\n\"nan\" не является числом с плавающей точкой";
    // The group separator here is a no-break space, which the quantity field rejects.
    QTest::newRow("quantity with a group separator") << "Продажа" << TFields{{"edtQuantity", "1\u00a0000"}}
                                                     << field + " \"Количество\"\r\n\"1\u00a0000\" не является числом с плавающей точкой";
    QTest::newRow("no receipt type") << "Открыть чек" << TFields{} << field + " \"Тип\"";
    QTest::newRow("no operation type") << "Подакцизн. операция" << TFields{} << field + " \"Операция\"";
    // An empty price counts as invalid for the excise operation.
    QTest::newRow("excise price") << "Подакцизн. операция" << TFields{{"cbOperationType", "Покупка"}, {"edtPrice", ""}}
                                  << field + "\r\n\"Price\"";
    QTest::newRow("discount on the receipt") << "Закрыть чек" << TFields{{"edtDiscountOnCheck", "5.5"}}
                                             << field + " \"Скидка на чек\"\r\n\"5.5\" не является числом с плавающей точкой";
    QTest::newRow("a sum, extended") << "Закрыть чек расш." << TFields{{"edtSumm2", "1,2,3"}} << field + "\r\n\"Summ2\"";
    QTest::newRow("absolute discount") << "Закрыть чек Бел." << TFields{{"edtDiscountValue", "x"}} << field + "\r\n\"DiscountValue\"";
    QTest::newRow("cash in") << "Внесение" << TFields{{"edtSumm1", "abc"}} << field + "\r\n\"Summ1\"";
}

// A field the driver cannot take stops the press before its method, with the field named; the
// buttons come back on.
void TestReceiptPage::inputErrors()
{
    QFETCH(QString, caption);
    QFETCH(TFields, fields);
    QFETCH(QString, error);
    TReceiptPage h;
    h.Set(fields);
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Boxes().Errors, QStringList{error});
    // Not even Connect is called: the check comes before the first driver call.
    QCOMPARE(h.Methods(), QStringList());
    QVERIFY(h.ButtonsEnabled());
}

void TestReceiptPage::excisableOperationAndReceiptCommands()
{
    TReceiptPage h;
    // cbOperationType goes through SetText, and seExciseCode through setValue on its spin box.
    h.Set({{"cbOperationType", "Сторно продажи"}, {"seExciseCode", "5"}, {"edtBarcode", "4600000000000"},
           {"cbCheckType", "Возврат продажи"}});
    QVERIFY(h.Press(QStringLiteral("Подакцизн. операция")));
    // Price and string come from the page defaults; Department is 1 and the taxes are 0, as for
    // items.
    QCOMPARE(h.Record(TPageHarness::TResults::Without),
             QStringList({"set OperationType := 16", "set ExciseCode := 5", "set Department := 1",
                          "set Price := Currency(100)", "set Tax1 := 0", "set Tax2 := 0", "set Tax3 := 0", "set Tax4 := 0",
                          "set StringForPrinting := \"Строка для печати\"", "set BarCode := \"4600000000000\"",
                          "call ExcisableOperation"}));
    QVERIFY(h.Press(QStringLiteral("Открыть чек")));
    // Choosing "Возврат продажи" writes CheckType 2, and no other property.
    QCOMPARE(h.Record(TPageHarness::TResults::Without), QStringList({"set CheckType := 2", "call OpenCheck"}));
    for (const QString &caption : {QStringLiteral("Аннулировать"), QStringLiteral("Адм. отмена чека")}) {
        QVERIFY(h.Press(caption));
        // Both cancelling buttons end their record with the same write.
        QCOMPARE(h.Record(TPageHarness::TResults::Without).last(), "set OperationBlockFirstString := 0");
    }
    QVERIFY(h.Press(QStringLiteral("Гудок")));
    QCOMPARE(h.Methods(), QStringList({"Beep"}));
    // The payment dialog opens without a driver call and without switching the buttons.
    QVERIFY(h.Press(QStringLiteral("Сумма5 – Сумма16...")));
    QCOMPARE(h.Methods(), QStringList());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// Model parameter 31 names four buttons; the page never makes the driver object to learn it.
void TestReceiptPage::correctionCaptionsFollowTheModel()
{
    // Built once per process: the "fs-net" profile with parameter 31 set to 3.
    static const TModelProfile corrections = [] {
        TModelProfile profile = ModelProfile(QStringLiteral("fs-net"));
        profile.Params[31] = OleVariant(3);
        return profile;
    }();
    TReceiptPage h;
    // With the driver freed, UpdatePage must not create it again, and the default captions stay in
    // place.
    FreeDriver();
    h.Page()->UpdatePage();
    QVERIFY(!DriverExists());
    QVERIFY(h.Button(QStringLiteral("Сторно")));

    // Resetting with the profile, connecting and updating the page replaces the four default
    // captions with the correction captions.
    Emulator().Reset(corrections);
    QCOMPARE(Driver().Connect(), 0);
    h.Page()->UpdatePage();
    for (const char *caption : {"Коррекция", "Коррекция надбавки", "Коррекция скидки", "Отменить чек"})
        QVERIFY2(h.Button(QString::fromUtf8(caption)), caption);

    // After a reset to the defaults and a fresh connect, the storno captions come back.
    Emulator().Reset();
    Driver().Disconnect();
    QCOMPARE(Driver().Connect(), 0);
    h.Page()->UpdatePage();
    for (const char *caption : {"Сторно", "Сторно надбавки", "Сторно скидки", "Аннулировать"})
        QVERIFY2(h.Button(QString::fromUtf8(caption)), caption);
}

// Two items in two tax groups, a discount and a charge on the sub-total, an extended close with a sum
// from the dialog: the paper and the cash agree with what was typed.
void TestReceiptPage::aReceiptWithADiscountAndACharge()
{
    TReceiptPage h;
    // The items are 45 × 2 = 90 and 89,90 × 1, which makes 179,90. The discount of 9,90 and the
    // charge of 5 then bring the total to 175,00.
    h.Set({{"edtName", "Хлеб"}, {"edtPrice", "45"}, {"edtQuantity", "2"}, {"cbTax1", "1 группа"}});
    QVERIFY(h.Press(QStringLiteral("Продажа")));
    h.Set({{"edtName", "Молоко"}, {"edtPrice", "89,9"}, {"edtQuantity", "1"}, {"cbTax1", "2 группа"}});
    QVERIFY(h.Press(QStringLiteral("Продажа")));
    h.Set({{"edtName", "Скидка"}, {"edtSumm1", "9,9"}, {"cbTax1", "нет"}});
    QVERIFY(h.Press(QStringLiteral("Скидка")));
    h.Set({{"edtName", "Надбавка"}, {"edtSumm1", "5"}});
    QVERIFY(h.Press(QStringLiteral("Надбавка")));
    QVERIFY(h.Press(QStringLiteral("Подытог чека")));
    QCOMPARE(h.Text("edtCheckSubTotal"), QStringLiteral("175,00"));
    // 75 in sum 5 plus 100 in cash covers 175 exactly, so the change is 0,00.
    fmExPayments2().findChild<QLineEdit *>(QStringLiteral("edtSumm5"))->setText(QStringLiteral("75"));
    fmExPayments2().UpdateObject();
    h.Set({{"edtSumm1", "100"}});
    QVERIFY(h.Press(QStringLiteral("Закрыть чек расш.")));
    QCOMPARE(Written(h.Record()).value(QStringLiteral("Summ5")), QStringLiteral("Currency(75)"));
    QCOMPARE(h.Text("edtChange"), QStringLiteral("0,00"));
    QVERIFY(h.Tape().contains(QStringLiteral("ИТОГ =175.00")));
    QVERIFY(h.Boxes().Errors.isEmpty());
}

REGISTER_TEST(TestReceiptPage)
#include "tst_fmuReceipt.moc"
