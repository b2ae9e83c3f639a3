/*
 * Checks, for each wizard page that reads the register, what happens when the emulated register
 * refuses one of its calls. The page must report the refusal, or in one case go on without it,
 * must show nothing that comes from the answer, and must make no call after the refused one except
 * Disconnect. TFailureFixture builds a fresh emulator and global driver for every data row and
 * frees the driver afterwards. Each TPageStep prepares the register, builds its page, arms the
 * refusal through FailNext, runs the page's entry point inside ErrorOf, and returns what the page
 * shows. The data table pairs each step with each call it relies on.
 */
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "ErrorText.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "TestRegistry.h"
#include "WizardRegister.h"
#include "WizardTestFiles.h"
#include "fmuCalculationStateReport.h"
#include "fmuCheckStatus.h"
#include "fmuCloseFN.h"
#include "fmuFiscalizationBefore.h"
#include "fmuFiscalizationInfo.h"
#include "fmuWorkMode.h"
#include "wizard/untDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The storage's "wrong state"; any refusal would do.
constexpr int Refusal = 2;

// Built once per data row in the test body. The constructor resets the emulator before it
// registers the device and creates the driver, and the destructor frees the driver.
struct TFailureFixture
{
    TFailureFixture()
    {
        Emulator().Reset();
        // The factory number that RegistrationToRead's RNM belongs to; RegistrationResult sets it
        // again after its own reset.
        Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
        RegisterEmulatedTarvin();
        CreateGlobalDriver();
        // Controller() outlives each row, so both its registration parameters and ZeltMode are
        // cleared here.
        Controller().RegParams = TRegParams();
        Controller().ZeltMode = false;
    }
    ~TFailureFixture()
    {
        FreeGlobalDriver();
        // ClosingReport turns ZeltMode on, and it is turned off again so it does not carry into
        // the next row.
        Controller().ZeltMode = false;
    }

    // The page's next call of `method` refused; the record starts afresh.
    void FailNext(TTarvinMethod method)
    {
        Emulator().Script().QueueCodes(method, {Refusal});
        // The log is cleared after each step's preparation (MakeRegisterFiscal, Fiscalize), so it
        // holds only the page's own calls. The test's search for the refused call then sees none
        // of the setup.
        Emulator().Recorder().Clear();
    }

    TFakeWizardWindow Window;
    TFakeMessageBoxes Boxes;
    // The text ErrorOf caught, or empty when the step raised nothing.
    QString Error;
};

// A first registration the emulated register takes, its number issued for its factory number 0000000000012345.
TRegParams RegistrationToRead()
{
    TRegParams p;
    p.FirstTime = true;
    p.FFD = FFD105;
    p.INN = QStringLiteral("1234567894");
    p.RNM = QStringLiteral("0000000001056534");
    p.User = QStringLiteral("ООО Ромашка");
    p.Cashier = QStringLiteral("Иванов");
    p.Address = QStringLiteral("Москва, Ленина, 1");
    p.PayPlace = QStringLiteral("Магазин");
    p.OFDName = QStringLiteral("ОФД-Я");
    p.OFDINN = QStringLiteral("7704358518");
    p.TaxOfficeURL = QStringLiteral("www.nalog.gov.ru");
    p.TaxSystem = 0x01;
    return p;
}

// Each page's step with one of its calls refused: the error it raised goes to the fixture, and what the
// page then shows or offers of the register's answer is returned.
using TPageStep = QStringList (*)(TFailureFixture &f, TTarvinMethod failing);

// The register is made fiscal so the page goes on to query it. The label's text, plus "Далее >"
// while Next is enabled, is returned, so a refusal must leave the label blank and Next disabled.
QStringList StatusCheck(TFailureFixture &f, TTarvinMethod failing)
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TFmCheckStatusBeforeRegistration page;
    f.FailNext(failing);
    f.Error = ErrorOf([&] { page.FormShow(); });
    QStringList shown = {Find<QLabel>(&page, "lblOFDStatus")->text()};
    if (f.Window.NextEnabled)
        shown << QStringLiteral("Далее >");
    return shown;
}

QStringList SettlementReport(TFailureFixture &f, TTarvinMethod failing)
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TfmCalculationStateReport page;
    f.FailNext(failing);
    // The report is built when Next is pressed, not when the page is shown, so Next is the entry
    // point here. The information boxes are what would carry the report.
    f.Error = ErrorOf([&] { page.Next(); });
    return f.Boxes.Informations;
}

QStringList RegistrationSummary(TFailureFixture &f, TTarvinMethod failing)
{
    Controller().RegParams = RegistrationToRead();
    TfmFiscalizationBefore page;
    f.FailNext(failing);
    f.Error = ErrorOf([&] { page.FormShow(); });
    // The memo is the page's whole summary, and it must stay empty when a read is refused.
    return {Find<QPlainTextEdit>(&page, "Memo")->toPlainText()};
}

QStringList RegistrationResult(TFailureFixture &f, TTarvinMethod failing)
{
    // The old layout replaces the default register, so the factory number is set again, just as
    // the fixture does after its own reset.
    Emulator().Reset(WizardRegister::OldLayout());
    Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
    Controller().RegParams = RegistrationToRead();
    // The registration is carried out before the page exists, so the page has a result to read
    // back.
    Fiscalize(Controller().RegParams, false);
    TfmFiscalizationInfo page;
    f.FailNext(failing);
    f.Error = ErrorOf([&] { page.FormShow(); });
    // Both the heading label and the memo must stay empty.
    return {Find<QLabel>(&page, "lbl1")->text(), Find<QPlainTextEdit>(&page, "Memo")->toPlainText()};
}

// A re-registration starts from the registered modes; the driver still holds an earlier registration's.
QStringList RegisteredModes(TFailureFixture &f, TTarvinMethod failing)
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TRegParams &p = Controller().RegParams;
    p.FFD = FFD12;
    // With nothing chosen, the page has to fill in the modes itself. The driver's TaxType and
    // WorkMode hold older values, so any checked box would show stale or read data.
    p.TaxSystem = p.WorkMode = NotChosen;
    GlobalDriver().TaxType = 0x04;
    GlobalDriver().WorkMode = 0x02;
    TfmWorkMode page;
    f.FailNext(failing);
    f.Error = ErrorOf([&] { page.FormShow(); });
    QStringList shown;
    // Only chkTax and chkWorkMode boxes with a one-digit suffix are checked for.
    for (QCheckBox *box : page.findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^chk(Tax|WorkMode)\\d$"))))
        if (box->isChecked())
            shown << box->objectName();
    return shown;
}

QStringList ClosingReport(TFailureFixture &f, TTarvinMethod failing)
{
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    // ZeltMode makes the page able to offer the Zelt save button, and a refused read must keep it
    // hidden.
    Controller().ZeltMode = true;
    TfmCloseFN page;
    f.FailNext(failing);
    f.Error = ErrorOf([&] { page.FormShow(); });
    QStringList shown;
    // isVisibleTo is used because the page is never shown on screen; it tests the button's own
    // visibility within the page.
    if (Find<QPushButton>(&page, "btnSaveZelt")->isVisibleTo(&page))
        shown << QStringLiteral("Сохранить в формате Zelt...");
    return shown;
}

} // namespace

// Lets a function pointer serve as a QTest data column.
Q_DECLARE_METATYPE(TPageStep)

// A page that reads the register's answer and the register refusing a call of it.
class TestFailingDriverPages : public QObject
{
    Q_OBJECT

private slots:
    void refusedCallShowsNothingOfIt_data();
    void refusedCallShowsNothingOfIt();
};

void TestFailingDriverPages::refusedCallShowsNothingOfIt_data()
{
    QTest::addColumn<TPageStep>("page");
    QTest::addColumn<TTarvinMethod>("method");
    QTest::addColumn<QString>("error");
    using M = TTarvinMethod;
    // The text ErrorOf is expected to hold for refusal code 2.
    const QString refused = QStringLiteral("Ошибка 2, ФН: Неверное состояние ФН");
    const struct
    {
        const char *page;
        TPageStep step;
        M method;
        bool raises;  // else the page goes on without the answer
    } rows[] = {
        {"status check", StatusCheck, M::GetECRStatus, true},
        {"status check", StatusCheck, M::FNGetInfoExchangeStatus, true},
        {"settlement report", SettlementReport, M::FNBuildCalculationStateReport, true},
        {"registration summary", RegistrationSummary, M::ReadSerialNumber, true},
        {"registration summary", RegistrationSummary, M::FNGetSerial, true},
        {"registration result", RegistrationResult, M::WaitForPrinting, true},
        {"registration result", RegistrationResult, M::FNGetSerial, true},
        {"registration result", RegistrationResult, M::FNGetFiscalizationResult, true},
        {"registration result", RegistrationResult, M::ReadTable, true},
        {"registration result", RegistrationResult, M::GetFontMetrics, true},
        {"registered modes", RegisteredModes, M::FNGetFiscalizationResult, false},
        {"closing report", ClosingReport, M::ReadTable, true},
        {"closing report", ClosingReport, M::FNGetStatus, true},
        {"closing report", ClosingReport, M::FNFindDocument, true},
        {"closing report", ClosingReport, M::FNGetCurrentSessionParams, true},
    };
    // Each row is named "page, method". Rows that do not raise expect an empty error.
    for (const auto &row : rows)
        QTest::addRow("%s, %s", row.page, TarvinTable::Method(row.method).Name.data())
            << row.step << row.method << (row.raises ? refused : QString());
}

// The refusal is shown (or, where the page can do without the answer, passed over); nothing the page
// would have read after it shows, and the refused call is the page's last but the disconnection.
void TestFailingDriverPages::refusedCallShowsNothingOfIt()
{
    QFETCH(TPageStep, page);
    QFETCH(TTarvinMethod, method);
    QFETCH(QString, error);
    TFailureFixture f;
    QStringList shown = page(f, method);
    // A blank label or memo counts as nothing shown.
    shown.removeAll(QString());
    QCOMPARE(f.Error, error);
    QCOMPARE(shown, QStringList());
    const QStringList calls = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
    // The recorder writes the refused call as "c1 call <method> = 2", and this finds its index in
    // the call log.
    const qsizetype refusal = calls.indexOf(QStringLiteral("c1 call %1 = %2").arg(QLatin1String(TarvinTable::Method(method).Name.data())).arg(Refusal));
    // On failure the whole call log is printed.
    QVERIFY2(refusal >= 0, qPrintable(calls.join(u'\n')));
    for (const QString &after : calls.mid(refusal + 1))
        QVERIFY2(after == QLatin1String("c1 call Disconnect = 0"), qPrintable(calls.join(u'\n')));
}

REGISTER_TEST(TestFailingDriverPages)
#include "tst_DriverFailures.moc"
