#include "Clock.h"
#include "CodePage.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "MorvexLib_TLB.h"
#include "RegisterSteps.h"
#include "TestRegistry.h"
#include "fmEmulatorProperties.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

// The documents waiting for the operator and the exchange status bits, as a look at the exchange
// reports them.
std::pair<int, int> Exchange(TTarvin &driver)
{
    if (driver.FNGetInfoExchangeStatus() != 0)
        return {-1, -1};
    return {driver.MessageCount(), driver.InfoExchangeStatus()};
}

QCheckBox *OperatorLink(TfmEmulatorProperties &dialog)
{
    return dialog.findChild<QCheckBox *>(QStringLiteral("chkOperatorLink"));
}

// Exchange status: a message waiting (02h); the connection up and the operator's answer awaited besides (07h).
constexpr int Waiting = 0x02;
constexpr int Sending = 0x07;

} // namespace

// The operator's tickets the storage keeps, asked for and printed by document number, and the queue
// the register's own link drains on its clock.
class TestOperatorTickets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void queueDrainsOnTheRegistersClock_data();
    void queueDrainsOnTheRegistersClock();
    void cutLinkKeepsTheQueueUntilPutBack();
    void cutLinkAndTicketsOutlastARestart();
    void ticketOnlyForAConfirmedDocument_data();
    void ticketOnlyForAConfirmedDocument();
    void ticketCarriesTheDocumentAndAFixedOperatorSign();
    void confirmationIsPrintedForAConfirmedDocumentOnly();
    void noNotificationWaitsForTheMarkingServer();
    void saleNotificationsGoAsDocumentsDo_data();
    void saleNotificationsGoAsDocumentsDo();

private:
    void Wait(int seconds) { FNow = FNow.addSecs(seconds); }

    QDateTime FNow;
};

void TestOperatorTickets::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    FNow = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5));
    SetNowFunction([this] { return FNow; });
}

void TestOperatorTickets::cleanup()
{
    SetNowFunction({});
}

void TestOperatorTickets::queueDrainsOnTheRegistersClock_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("firstWaiting");
    QTest::newRow("just made") << 0 << 2 << Sending << 1;
    QTest::newRow("the first on its way") << 4 << 2 << Sending << 1;
    QTest::newRow("the first confirmed") << 5 << 1 << Sending << 2;
    QTest::newRow("the second on its way") << 9 << 1 << Sending << 2;
    QTest::newRow("both confirmed") << 10 << 0 << 0 << 0;
}

// The register sends on its own, one document every few seconds of its clock, oldest first; a driver
// that keeps out of the exchange changes nothing.
void TestOperatorTickets::queueDrainsOnTheRegistersClock()
{
    QFETCH(int, seconds);
    QFETCH(int, waiting);
    QFETCH(int, status);
    QFETCH(int, firstWaiting);
    TTarvin driver;
    driver.OFDExchangeSuspended = true;
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    Ok(driver.OpenSession());
    Ok(driver.PrintReportWithCleaning());
    Wait(seconds);
    QCOMPARE(Exchange(driver), std::make_pair(waiting, status));
    QCOMPARE(driver.DocumentNumber(), firstWaiting);
    driver.DocumentNumber = 1;
    QCOMPARE(driver.FNGetOFDTicketByDocNumber(), firstWaiting == 1 ? 8 : 0);
}

// Pulled in the emulator's dialog, the link sends nothing, neither on the register's clock nor for a
// driver allowed to send, and the queue grows; put back, it drains again.
void TestOperatorTickets::cutLinkKeepsTheQueueUntilPutBack()
{
    TFakeMessageBoxes boxes;
    TfmEmulatorProperties dialog;
    QVERIFY(OperatorLink(dialog)->isChecked());
    OperatorLink(dialog)->setChecked(false);
    TTarvin driver;
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    Ok(driver.OpenSession());
    Wait(60);
    QCOMPARE(Exchange(driver), std::make_pair(1, Waiting));
    Ok(driver.PrintReportWithCleaning());
    Wait(60);
    QCOMPARE(Exchange(driver), std::make_pair(2, Waiting));

    driver.OFDExchangeSuspended = true;
    OperatorLink(dialog)->setChecked(true);
    QCOMPARE(Exchange(driver), std::make_pair(2, Sending));
    Wait(5);
    QCOMPARE(Exchange(driver), std::make_pair(1, Sending));
    Wait(5);
    QCOMPARE(Exchange(driver), std::make_pair(0, 0));
    QVERIFY(boxes.Errors.isEmpty());
}

// The switch is the register's, saved with it; the tickets received before a restart are still there.
void TestOperatorTickets::cutLinkAndTicketsOutlastARestart()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("register.json"));
    UseSavedRegister(file);
    TFakeMessageBoxes boxes;
    {
        TTarvin driver;
        driver.OFDExchangeSuspended = true;
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        Ok(driver.OpenSession());
        Ok(driver.PrintReportWithCleaning());
        Wait(5);
        QCOMPARE(Exchange(driver), std::make_pair(1, Sending));
        TfmEmulatorProperties dialog;
        OperatorLink(dialog)->setChecked(false);
    }

    Emulator().Reset();
    UseSavedRegister(file);
    TfmEmulatorProperties dialog;
    QVERIFY(!OperatorLink(dialog)->isChecked());
    TTarvin driver;
    Wait(60);
    QCOMPARE(Exchange(driver), std::make_pair(1, Waiting));
    driver.DocumentNumber = 1;
    Ok(driver.FNGetOFDTicketByDocNumber());
    QVERIFY(boxes.Errors.isEmpty());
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

void TestOperatorTickets::saleNotificationsGoAsDocumentsDo_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("linkCut");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("waiting");
    QTest::newRow("just looked at") << true << false << 0 << 3;
    QTest::newRow("the first confirmed") << true << false << 5 << 2;
    QTest::newRow("all confirmed") << true << false << 15 << 0;
    QTest::newRow("the link cut") << true << true << 15 << 3;
    QTest::newRow("a storage not registered yet has no operator") << false << false << 15 << 3;
}

// The notifications of marked goods sold that "fs-new" starts with go to the operator the way its
// documents do, one every few seconds of the register's clock while its link works, once the storage is
// registered; the storage's reports count those still waiting.
void TestOperatorTickets::saleNotificationsGoAsDocumentsDo()
{
    QFETCH(bool, registered);
    QFETCH(bool, linkCut);
    QFETCH(int, seconds);
    QFETCH(int, waiting);
    Emulator().Reset(ModelProfile(QStringLiteral("fs-new")));
    if (registered)
        MakeRegisterFiscal(*Emulator().DefaultRegister());
    Emulator().DefaultRegister()->State().OperatorLinkCut = linkCut;
    TTarvin driver;
    Ok(driver.FNGetKMServerExchangeStatus());
    QCOMPARE(driver.MessageCount(), 3);
    Wait(seconds);
    Ok(driver.FNGetKMServerExchangeStatus());
    QCOMPARE(driver.MessageCount(), waiting);
    if (registered) {
        Ok(driver.FNBuildCalculationStateReport());
        QVERIFY(PrintedTexts().contains(QStringLiteral("Непереданных уведомлений: %1").arg(waiting)));
    }
}

REGISTER_TEST(TestOperatorTickets)

#include "tst_OperatorTickets.moc"
