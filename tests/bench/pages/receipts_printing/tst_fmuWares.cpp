/*
 * Tests the page that writes and reads entries of the register's ware base and lists a ware's cash
 * registers. TWaresPage opens that page on the emulated register. Verify takes a button caption,
 * the expected record of sets and calls, the expected memo text, and field values entered before
 * the press. Rec and Shift format the memo lines for a ware's registers in the receipt and over
 * the shift. Bad input must stop the page before any call, leaving one error box that names the
 * field.
 */
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QTest>

namespace {

struct TWaresPage : TPageHarness
{
    TWaresPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Товары")) {}
};

const QString Rec = QStringLiteral("Регистр %1 по данному товару в чеке: %2");
const QString Shift = QStringLiteral("Регистр %1 по данному товару за смену: %2");

} // namespace

// The page "Товары": an entry of the ware base and its registers.
class TestWaresPage : public QObject
{
    Q_OBJECT

private slots:
    void wareIsWrittenAndReadBack();
    void badFieldsAreRefusedBeforeAnyCall_data();
    void badFieldsAreRefusedBeforeAnyCall();
    void aTaxGroupTheListLacksLeavesItUnselected();
    void registersShowALegacySaleByCode();
};

void TestWaresPage::wareIsWrittenAndReadBack()
{
    TWaresPage h;
    // The entered fields become the sets: "12,5" goes out as Currency(12.5) and "2 группа" as Tax1
    // := 2, while taxes 2 and 3, never chosen, go out as 0.
    h.Verify({"Обновить товар в базе товаров",
              {"set WareCode := 7", "set Department := 3", "set Price := Currency(12.5)",
               "set StringForPrinting := \"Хлеб\"", "set Tax1 := 2", "set Tax2 := 0", "set Tax3 := 0", "set Tax4 := 4",
               "call UpdateWare = 0"},
              "",
              {{"edtWareCode", "7"}, {"edtPrice", "12,5"}, {"edtDepartment", "3"}, {"cbTax1", "2 группа"},
               {"cbTax4", "4 группа"}, {"edtStringForPrinting", "Хлеб"}}});
    // Before the read, the fields are reset to zero, "нет" and empty, so the checks below show
    // that ReadWare filled them back in.
    h.Verify({"Считать товар из базы товаров", {"set WareCode := 7", "call ReadWare = 0"}, "",
              {{"edtPrice", "0"}, {"edtDepartment", "0"}, {"cbTax1", "нет"}, {"cbTax4", "нет"},
               {"edtStringForPrinting", ""}}});
    // The price read back is shown with two decimals, "12,50".
    QCOMPARE(h.Text("edtPrice"), QStringLiteral("12,50"));
    QCOMPARE(h.Text("edtDepartment"), QStringLiteral("3"));
    QCOMPARE(h.Text("edtStringForPrinting"), QStringLiteral("Хлеб"));
    QCOMPARE(h.Text("cbTax1"), QStringLiteral("2 группа"));
    QCOMPARE(h.Text("cbTax4"), QStringLiteral("4 группа"));
    // An unknown code: the fields stay, the code is the info panel's.
    h.Verify({"Считать товар из базы товаров", {"set WareCode := 8", "call ReadWare = 51"}, "", {{"edtWareCode", "8"}}});
    QCOMPARE(h.Text("edtPrice"), QStringLiteral("12,50"));
}

void TestWaresPage::badFieldsAreRefusedBeforeAnyCall_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("error");
    // The message quotes the text typed, and in every row the record must stay empty.
    const QString priceError = QStringLiteral("Некорректное значение в поле \"Цена\"\r\n\"%1\" не является числом с плавающей точкой");
    QTest::newRow("letters") << "abc" << priceError.arg("abc");
    // With a comma as the decimal separator, "12.5" is refused just like letters.
    QTest::newRow("a point where the language has a comma") << "12.5" << priceError.arg("12.5");
    QTest::newRow("not a number") << "nan" << priceError.arg("nan");
    // "1e300" parses as a float but is beyond what the money type holds, so it gets the same
    // message.
    QTest::newRow("past what money holds") << "1e300" << priceError.arg("1e300");
}

void TestWaresPage::badFieldsAreRefusedBeforeAnyCall()
{
    QFETCH(QString, price);
    QFETCH(QString, error);
    TWaresPage h;
    h.SetText(QStringLiteral("edtPrice"), price);
    QVERIFY(h.Press(QStringLiteral("Обновить товар в базе товаров")));
    QCOMPARE(h.Record(), QStringList());
    QCOMPARE(h.Boxes().Errors, QStringList({error}));
    QVERIFY(h.ButtonsEnabled());
}

// Mended: the list was sent as -1; now the update names it and calls nothing.
void TestWaresPage::aTaxGroupTheListLacksLeavesItUnselected()
{
    TWaresPage h;
    {
        // The ware is put straight into the emulated state under the register's lock, without
        // going through UpdateWare.
        QMutexLocker lock(&Emulator().DefaultRegister()->Lock());
        TWare ware;
        ware.Taxes = {1, 7, 0, 0};  // a group the register's later firmware knows
        Emulator().DefaultRegister()->State().Wares.insert(5, ware);
    }
    h.SetText(QStringLiteral("edtWareCode"), QStringLiteral("5"));
    QVERIFY(h.Press(QStringLiteral("Считать товар из базы товаров")));
    QCOMPARE(h.Text("cbTax1"), QStringLiteral("1 группа"));
    // cbTax2 has no entry for group 7, so nothing is selected and the index is -1.
    QCOMPARE(h.Page()->findChild<QComboBox *>(QStringLiteral("cbTax2"))->currentIndex(), -1);
    // With no selection, the update is refused before any call, and the error names "Налог 2".
    QVERIFY(h.Press(QStringLiteral("Обновить товар в базе товаров")));
    QCOMPARE(h.Record(), QStringList());
    QCOMPARE(h.Boxes().Errors, QStringList({"Некорректное значение в поле \"Налог 2\""}));
}

void TestWaresPage::registersShowALegacySaleByCode()
{
    TWaresPage h;
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    // Ware 12 is written at 25.40 with tax group 1, on a register made fiscal above.
    h.Verify({"Обновить товар в базе товаров", {"set WareCode := 12", "set Department := 1", "set Price := Currency(25.4)",
              "set StringForPrinting := \"Молоко\"", "set Tax1 := 1", "set Tax2 := 0", "set Tax3 := 0",
              "set Tax4 := 0", "call UpdateWare = 0"}, "",
              {{"edtWareCode", "12"}, {"edtPrice", "25,4"}, {"edtDepartment", "1"}, {"cbTax1", "1 группа"},
               {"edtStringForPrinting", "Молоко"}}});
    {
        // A separate driver sells by ware code, so each sale of 3 at 25.40 comes to 76.20.
        TTarvin driver;
        driver.UseWareCode = true;
        driver.WareCode = 12;
        driver.Quantity = 3;
        QCOMPARE(driver.Sale(), 0);
        // The first receipt is closed with 100 in cash; the second Sale opens another receipt and
        // leaves it open.
        driver.Summ1 = Currency::FromInt(100);
        QCOMPARE(driver.CloseCheck(), 0);
        QCOMPARE(driver.Sale(), 0);  // the next receipt, still open
    }
    // The sale registers read 76,20 both in the receipt and over the shift, while purchases and
    // returns stay at 0,00.
    h.Verify({"Прочитать регистры", {"set WareCode := 12", "call GetWareBaseCashRegs = 0"},
              QStringList{"Запрос денежных регистров по коду товара: 12", "", Rec.arg("продаж", "76,20"),
                          Rec.arg("покупок", "0,00"), Rec.arg("возврата продаж", "0,00"),
                          Rec.arg("возврата покупок", "0,00"), Shift.arg("продаж", "76,20"),
                          Shift.arg("покупок", "0,00"), Shift.arg("возврата продаж", "0,00"),
                          Shift.arg("возврата покупок", "0,00")}
                  .join(u'\n')});
    // Code 13 is not in the base, so GetWareBaseCashRegs answers 51 and the memo stays empty.
    h.Verify({"Прочитать регистры", {"set WareCode := 13", "call GetWareBaseCashRegs = 51"}, "", {{"edtWareCode", "13"}}});
}

REGISTER_TEST(TestWaresPage)

#include "tst_fmuWares.moc"
