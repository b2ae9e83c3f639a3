#include "Clock.h"
#include "CodePage.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "MorvexLib_TLB.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

void Ok(int code)
{
    QCOMPARE(code, 0);
}

QStringList PrintedTexts()
{
    QStringList texts;
    for (const TPaperLine &line : Emulator().DefaultRegister()->Tape().Lines())
        if (line.Kind == TPaperLine::Printed)
            texts << line.Text;
    return texts;
}

// Two documents: the shift's opening (1), sent to the operator and confirmed, and the shift's closing
// (2), still waiting.
void MakeConfirmedAndWaitingDocuments(TTarvin &driver)
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    Ok(driver.OpenSession());
    Ok(driver.FNGetInfoExchangeStatus());
    Ok(driver.PrintReportWithCleaning());
}

} // namespace

// The operator's tickets the storage keeps, asked for and printed by document number.
class TestOperatorTickets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ticketOnlyForAConfirmedDocument_data();
    void ticketOnlyForAConfirmedDocument();
    void ticketCarriesTheDocumentAndAFixedOperatorSign();
    void confirmationIsPrintedForAConfirmedDocumentOnly();
    void noNotificationWaitsForTheMarkingServer();
};

void TestOperatorTickets::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5)); });
}

void TestOperatorTickets::cleanup()
{
    SetNowFunction({});
}

void TestOperatorTickets::ticketOnlyForAConfirmedDocument_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("code");
    QTest::newRow("confirmed") << 1 << 0;
    QTest::newRow("waiting for the operator") << 2 << 8;
    QTest::newRow("past the last") << 3 << 8;
    QTest::newRow("zero") << 0 << 8;
}

void TestOperatorTickets::ticketOnlyForAConfirmedDocument()
{
    QFETCH(int, number);
    QFETCH(int, code);
    TTarvin driver;
    MakeConfirmedAndWaitingDocuments(driver);
    driver.DocumentNumber = number;
    QCOMPARE(driver.FNGetOFDTicketByDocNumber(), code);
    QCOMPARE(driver.FNPrintOperatorConfirm(), code);
}

void TestOperatorTickets::ticketCarriesTheDocumentAndAFixedOperatorSign()
{
    TTarvin driver;
    MakeConfirmedAndWaitingDocuments(driver);
    driver.DocumentNumber = 1;
    Ok(driver.FNGetOFDTicketByDocNumber());
    QCOMPARE(driver.DocumentNumber(), 1);
    QCOMPARE(driver.Date().ToDateTime().date(), QDate(2026, 6, 1));
    QCOMPARE(driver.Time().ToDateTime().time(), QTime(12, 0, 5));
    const QByteArray sign = StringToAnsi(driver.FiscalSignOFD());
    QCOMPARE(sign.size(), 18);
    driver.FiscalSignOFD = QString();
    Ok(driver.FNGetOFDTicketByDocNumber());
    QCOMPARE(StringToAnsi(driver.FiscalSignOFD()), sign);
}

void TestOperatorTickets::confirmationIsPrintedForAConfirmedDocumentOnly()
{
    TTarvin driver;
    MakeConfirmedAndWaitingDocuments(driver);
    driver.DocumentNumber = 1;
    Ok(driver.FNGetOFDTicketByDocNumber());
    const QString sign = QString::fromLatin1(StringToAnsi(driver.FiscalSignOFD()).toHex().toUpper());
    const qsizetype before = PrintedTexts().size();
    Ok(driver.FNPrintOperatorConfirm());
    QCOMPARE(PrintedTexts().mid(before), QStringList({"ПОДТВЕРЖДЕНИЕ ОПЕРАТОРА", "ФН: " + Emulator().DefaultRegister()->State().FNSerial,
                                                      "ФД: 1", "ФПО: " + sign, "01.06.26 12:00"}));
    driver.DocumentNumber = 2;
    QCOMPARE(driver.FNPrintOperatorConfirm(), 8);
    QCOMPARE(PrintedTexts().size(), before + 5);
}

void TestOperatorTickets::noNotificationWaitsForTheMarkingServer()
{
    TTarvin driver;
    driver.MessageCount = 5;
    driver.Date = TDateTime::FromDate(QDate(2026, 1, 1));
    Ok(driver.FNGetKMServerExchangeStatus());
    QCOMPARE(driver.MessageState(), 0);
    QCOMPARE(driver.MessageCount(), 0);
    QCOMPARE(driver.MessageNumber(), 0);
    QCOMPARE(driver.Date().Value, 0.0);
    QCOMPARE(driver.FreeMemorySize(), 0);
}

REGISTER_TEST(TestOperatorTickets)

#include "tst_OperatorTickets.moc"
