/*
 * Tests the page that reads a single register by its number, on an emulated register preloaded
 * with one cash register and one operation register. Each case first writes a placeholder into the
 * name and content fields, then enters the number and presses the button for that kind of
 * register. It checks the recorded sets and calls, and what the two fields show afterwards.
 */
#include "EmulatedRegister.h"
#include "Emulator.h"
#include "PageHarness.h"
#include "ReceiptsPrintingPages.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// The page "Регистры" on a register whose cash holds 1234.50 and which counted 7 receipts of income.
struct TTotalizersPage : TPageHarness
{
    TTotalizersPage() : TPageHarness(ReceiptsPrintingPageGroups(), QStringLiteral("Регистры"))
    {
        TRegisterState &state = Emulator().DefaultRegister()->State();
        // FromRaw takes ten-thousandths: 12345000 / 10000 = 1234.50, which the page shows as
        // "1234,50".
        state.CashRegisters[241] = Currency::FromRaw(12345000);
        // Operation register 144 holds a count, yet the page shows it with two decimals, so 7
        // becomes "7,00".
        state.OperationRegisters[144] = 7;
    }
};

} // namespace

// The page "Регистры": one register by its number.
class TestTotalizersPage : public QObject
{
    Q_OBJECT

private slots:
    void readsOneRegister_data();
    void readsOneRegister();
    void anExtendedRegisterIsReadByItsOwnMethod();
};

void TestTotalizersPage::readsOneRegister_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    // Each row gives the button caption, the number typed, the expected record, and the name and
    // content the fields should then show.
    QTest::newRow("a count, as whole units")
        << "Операционный регистр" << "144" << QStringList{"set RegisterNumber := 144", "call GetOperationReg = 0"}
        << "Количество чеков прихода" << "7,00";
    QTest::newRow("an amount") << "Денежный регистр" << "241"
                               << QStringList{"set RegisterNumber := 241", "call GetCashReg = 0"}
                               << "Накопление наличности в кассе" << "1234,50";
    // Both fields emptied: the code is the info panel's.
    QTest::newRow("a number the register does not have")
        << "Денежный регистр" << "-1" << QStringList{"set RegisterNumber := -1", "call GetCashReg = 51"} << "" << "";
}

void TestTotalizersPage::readsOneRegister()
{
    QFETCH(QString, caption);
    QFETCH(QString, number);
    QFETCH(QStringList, record);
    QFETCH(QString, name);
    QFETCH(QString, content);
    TTotalizersPage h;
    // The placeholder "прежнее" shows whether a read overwrites or empties the fields; after code
    // 51, both fields end up empty.
    h.SetText(QStringLiteral("edtRegName"), QStringLiteral("прежнее"));
    h.SetText(QStringLiteral("edtRegContent"), QStringLiteral("прежнее"));
    h.SetText(QStringLiteral("seRegisterNumber"), number);
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(), record);
    QCOMPARE(h.Text(QStringLiteral("edtRegName")), name);
    QCOMPARE(h.Text(QStringLiteral("edtRegContent")), content);
    QVERIFY(h.ButtonsEnabled());
    QCOMPARE(h.Boxes().Errors, QStringList());
}

// Needs the emulator's extended cash registers (GetCashRegEx, NameCashRegEx).
void TestTotalizersPage::anExtendedRegisterIsReadByItsOwnMethod()
{
    TTotalizersPage h;
    h.SetText(QStringLiteral("seRegisterNumber"), QStringLiteral("4096"));
    // Number 4096 is read with GetCashRegEx rather than GetCashReg. That register was never
    // filled, so its content reads "0,00", while it still gets a name.
    QVERIFY(h.Press(QStringLiteral("Денежный регистр (K)")));
    QCOMPARE(h.Record(), QStringList({"set RegisterNumber := 4096", "call GetCashRegEx = 0"}));
    QVERIFY(!h.Text(QStringLiteral("edtRegName")).isEmpty());
    QCOMPARE(h.Text(QStringLiteral("edtRegContent")), QStringLiteral("0,00"));
}

REGISTER_TEST(TestTotalizersPage)

#include "tst_fmuTotalizers.moc"
