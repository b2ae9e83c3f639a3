/*
 * Drives the pages around closing the fiscal storage against an emulated register. The tests check
 * what each page writes, shows and saves, using the emulator's call recorder and register state.
 * TCloseFixture fixes the clock, resets the emulator, makes its default register fiscal and
 * creates the global driver, then drops those hooks on destruction, so each test builds one before
 * its page. A page's Next or FormShow does the work. The tests then read
 * Controller().NextPageClass for where the wizard goes, the fake message boxes for what the user
 * was told, and a file picked through a replaced modal runner for a saved report.
 */
#include "Clock.h"
#include "CodePage.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "ErrorText.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "ModalDialogs.h"
#include "TestRegistry.h"
#include "WizardTestFiles.h"
#include "fmuBeforeCloseFN.h"
#include "fmuCalculationStateReport.h"
#include "fmuCloseFN.h"
#include "fmuSelectWorkType.h"
#include "wizard/untDriver.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A registered register with its shift closed, the computer's clock at noon.
struct TCloseFixture
{
    TCloseFixture()
    {
        // The fixed clock makes saved report names and times predictable: the closing report's
        // proposed file name and its "дата, время" line are compared against this instant.
        SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
        Emulator().Reset();
        RegisterEmulatedTarvin();
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        // ZeltMode is a switch on the shared controller; it starts off here and is cleared again
        // in the destructor, so a test that turns it on leaves it off for the next one.
        Controller().ZeltMode = false;
        CreateGlobalDriver();
    }
    ~TCloseFixture()
    {
        // The driver is freed first; the empty functions that follow drop the test's modal runner
        // and clock.
        FreeGlobalDriver();
        SetModalRunner({});
        SetNowFunction({});
        Controller().ZeltMode = false;
    }

    TFakeWizardWindow Window;
    // Collects the messages pages raise, read by the tests as Errors and Informations.
    TFakeMessageBoxes Boxes;
};

} // namespace

// The archive's closing: the cashier, the closing itself, the client firm's report; and the settlement report.
class TestCloseFNPages : public QObject
{
    Q_OBJECT

private slots:
    void cashierIsRequiredAndWritten();
    void closingOnShowThenRefusedOnTheNextShow();
    void clientFirmSavesTheClosingReport();
    void closingReportCarriesTheRegistration();
    void settlementReportPrints();
};

void TestCloseFNPages::cashierIsRequiredAndWritten()
{
    TCloseFixture f;
    TfmBeforeCloseFN page;
    // The edit allows 64 characters, but the page checks the length the register reports for the
    // field, so the edit's limit alone does not keep a long name out.
    QCOMPARE(Find<QLineEdit>(&page, "edtCashier")->maxLength(), 64);
    // An empty cashier name makes Next throw instead of moving on.
    QVERIFY_THROWS_EXCEPTION(Exception, page.Next());
    Find<QLineEdit>(&page, "edtCashier")->setText(QStringLiteral("Кассир Иванов"));
    Emulator().Recorder().Clear();
    page.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmCloseFN>());
    // The page reads the field's structure at table 2, row 30, field 2, then sets the same cell
    // again and writes the name; the recorder logs both property writes and calls, each call with
    // its result code.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Write | TCallRecorder::TKind::Call),
             QStringList({"c1 set TableNumber := 2", "c1 set RowNumber := 30", "c1 set FieldNumber := 2",
                          "c1 call GetFieldStruct = 0", "c1 set TableNumber := 2", "c1 set RowNumber := 30",
                          "c1 set FieldNumber := 2", "c1 set ValueOfFieldString := \"Кассир Иванов\"",
                          "c1 call WriteTable = 0"}));

    // The register keeps 24 characters of the name: a longer one is refused before anything is written.
    Find<QLineEdit>(&page, "edtCashier")->setText(QString(25, u'К'));
    Emulator().Recorder().Clear();
    // At 25 characters only GetFieldStruct runs: the name is measured against the structure's
    // answer, so no WriteTable follows.
    QCOMPARE(ErrorOf([&] { page.Next(); }), QStringLiteral("Некорректное значение в поле \"Имя и должность кассира\""));
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call), QStringList({"c1 call GetFieldStruct = 0"}));
    // Exactly 24 characters reaches WriteTable, so the limit is inclusive.
    Find<QLineEdit>(&page, "edtCashier")->setText(QString(24, u'К'));
    page.Next();
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), "c1 call WriteTable = 0");
}

void TestCloseFNPages::closingOnShowThenRefusedOnTheNextShow()
{
    TCloseFixture f;
    TfmCloseFN page;
    // show() is needed for the isVisible checks, because a widget whose window is not shown always
    // reports not visible.
    page.show();
    // FormShow itself closes the archive, so the first showing ends with the success text in
    // black.
    page.FormShow();
    auto *status = Find<QLabel>(&page, "lblStatus");
    QCOMPARE(status->text(), "Архив ФН успешно закрыт ");
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(!Find<QPushButton>(&page, "btnSaveZelt")->isVisible());
    // The page disconnects from the register once the closing is done.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), "c1 call Disconnect = 0");

    // A second FormShow tries to close the archive again; the register refuses with code 2 and its
    // text, the status turns red, and Disconnect is still the last call.
    page.FormShow();
    QCOMPARE(status->text(), "Ошибка при закрытии архива ФН: 2, ФН: Неверное состояние ФН");
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), "c1 call Disconnect = 0");
    // Next leads to work-type selection even after the failed closing.
    page.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmSelectWorkType>());
}

void TestCloseFNPages::clientFirmSavesTheClosingReport()
{
    TCloseFixture f;
    // Its factory number programmed: the storage's table, where the page reads it, shows it.
    TEmulatedRegister &device = *Emulator().DefaultRegister();
    device.State().SerialNumber = QStringLiteral("0000000000012345");
    device.ShowFactoryNumber();
    // With ZeltMode on, FormShow also shows the save button and the factory-code edit.
    Controller().ZeltMode = true;
    TfmCloseFN page;
    page.show();
    page.FormShow();
    QVERIFY(Find<QPushButton>(&page, "btnSaveZelt")->isVisible());
    QVERIFY(Find<QLineEdit>(&page, "edtZeltFactoryCode")->isVisible());
    Find<QLineEdit>(&page, "edtZeltFactoryCode")->setText(QStringLiteral("12"));

    QTemporaryDir dir;
    QString proposed;
    const QString fileName = dir.filePath(QStringLiteral("close.txt"));
    // The runner stands in for the file dialog: it keeps the file name the dialog proposed, then
    // answers with a file in the temporary directory.
    SetModalRunner([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        files->selectFile(fileName);
        return int(QDialog::Accepted);
    });
    Find<QPushButton>(&page, "btnSaveZelt")->click();
    QVERIFY(f.Boxes.Errors.isEmpty());
    // The closing report's number and sign, as the archive keeps them.
    const TArchivedDocument &closing = Emulator().DefaultRegister()->State().Archive.last();
    QCOMPARE(closing.Type, 6);
    // The proposed name joins, with underscores, the fixed clock's date, 03, the typed factory
    // code 12 and the register's serial number.
    QCOMPARE(proposed, "20260601_03_12_0000000000012345.txt");
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The report is written in the ANSI code page with CRLF line ends, so it is decoded with
    // AnsiToString and split on "\r\n".
    const QStringList lines = AnsiToString(file.readAll()).split(QStringLiteral("\r\n"));
    QVERIFY(lines.contains(QStringLiteral("порядковый номер ФД: %1").arg(closing.Number)));
    QVERIFY(lines.contains(QStringLiteral("ФП документа: %1").arg(closing.FiscalSign)));
    QVERIFY(lines.contains(QStringLiteral("дата, время: 01.06.2026 12:00:00")));
    QVERIFY(lines.contains(QStringLiteral("зав. номер ККТ: 0000000000012345")));
}

void TestCloseFNPages::closingReportCarriesTheRegistration()
{
    TCloseFixture f;
    // A second Reset starts from a fresh register, which the test then registers itself; the
    // serial number is set after that Reset.
    Emulator().Reset();
    Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
    TTarvin &driver = GlobalDriver();
    // What the registration's pages write into the storage's table (18) before it.
    const std::pair<int, const char *> requisites[] = {{7, "ООО Ромашка"}, {8, "Иванов"}, {9, "Москва, Ленина, 1"},
                                                       {10, "ОФД-Я"}, {12, "7704358518"}, {14, "Магазин"}};
    // Each requisite goes to row 1 of table 18 at its field, and every write must return 0.
    for (const auto &[field, text] : requisites) {
        driver.TableNumber = 18;
        driver.RowNumber = 1;
        driver.FieldNumber = field;
        driver.ValueOfFieldString = QString::fromUtf8(text);
        QCOMPARE(driver.WriteTable(), 0);
    }
    // The registration report is begun, then INN, registration number and tax type are set on the
    // driver before it is built; the closing file below is expected to carry that INN and number.
    QCOMPARE(driver.FNBeginRegistrationReport(), 0);
    driver.INN = QStringLiteral("1234567894");
    driver.KKTRegistrationNumber = QStringLiteral("0000000001056534");
    driver.TaxType = 1;
    QCOMPARE(driver.FNBuildRegistrationReport(), 0);
    Controller().ZeltMode = true;
    TfmCloseFN page;
    // No show() here: the button is found and clicked directly, and nothing checks its visibility.
    page.FormShow();
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("close.txt"));
    SetModalRunner([&](QDialog *dialog) {
        qobject_cast<QFileDialog *>(dialog)->selectFile(fileName);
        return int(QDialog::Accepted);
    });
    page.findChild<QPushButton *>(QStringLiteral("btnSaveZelt"))->click();
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = AnsiToString(file.readAll()).split(QStringLiteral("\r\n"));
    QVERIFY(lines.contains(QStringLiteral("ИНН пользователя: 1234567894")));
    QVERIFY(lines.contains(QStringLiteral("рег. номер ККТ: 0000000001056534")));
    QVERIFY(lines.contains(QStringLiteral("зав. номер ФН: %1").arg(Emulator().DefaultRegister()->State().FNSerial)));
}

void TestCloseFNPages::settlementReportPrints()
{
    TCloseFixture f;
    TfmCalculationStateReport page;
    Emulator().Recorder().Clear();
    // Next alone prints: exactly one register call, one information box ending with the success
    // text, and the wizard returns to work-type selection.
    page.Next();
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call), QStringList({"c1 call FNBuildCalculationStateReport = 0"}));
    QCOMPARE(f.Boxes.Informations.size(), 1);
    QVERIFY(f.Boxes.Informations.first().endsWith(QStringLiteral("Отчет успешно распечатан")));
    QCOMPARE(Controller().NextPageClass, PageClass<TfmSelectWorkType>());
}

REGISTER_TEST(TestCloseFNPages)
#include "tst_fmuCloseFN.moc"
