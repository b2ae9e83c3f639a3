#include "Clock.h"
#include "CodePage.h"
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "ModalDialogs.h"
#include "TestRegistry.h"
#include "WizardRegister.h"
#include "WizardTestFiles.h"
#include "fmuFinalMessage.h"
#include "fmuFiscalizationBefore.h"
#include "fmuFiscalizationInfo.h"
#include "wizard/untDriver.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A first registration's data, its number issued for INN 1234567894 and a register with no factory number.
TRegParams FirstRegistration()
{
    TRegParams p;
    p.FirstTime = true;
    p.FFD = 2;
    p.OFDEnabled = true;
    p.INN = QStringLiteral("1234567894");
    p.RNM = QStringLiteral("0000000001024286");
    p.User = QStringLiteral("ООО Ромашка");
    p.Cashier = QStringLiteral("Иванов");
    p.Address = QStringLiteral("Москва, Ленина, 1");
    p.PayPlace = QStringLiteral("Магазин");
    p.SenderEmail = QStringLiteral("shop@mail.ru");
    p.TaxOfficeURL = QStringLiteral("www.nalog.gov.ru");
    p.OFDName = QStringLiteral("ОФД-Я");
    p.OFDINN = QStringLiteral("7704358518");
    p.OFDServer = QStringLiteral("ofd.example");
    p.OFDPort = 7777;
    p.TaxSystem = 0x01;
    p.WorkModeEx = 0;
    p.ZeltFactoryCode = QStringLiteral("12");
    return p;
}

struct TRegistrationFixture
{
    TRegistrationFixture()
    {
        SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
        SetSleepFunction([this](int ms) { Sleeps << ms; });
        Emulator().Reset(WizardRegister::OldLayout());
        RegisterEmulatedTarvin();
        CreateGlobalDriver();
        Controller().RegParams = FirstRegistration();
        Controller().ZeltMode = false;
    }
    ~TRegistrationFixture()
    {
        FreeGlobalDriver();
        SetModalRunner({});
        SetSleepFunction({});
        SetNowFunction({});
        Controller().ZeltMode = false;
    }

    // The file dialogs answered with this file, the name they proposed kept.
    void SaveTo(const QString &fileName)
    {
        SetModalRunner([this, fileName](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            Proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
            files->selectFile(fileName);
            return int(QDialog::Accepted);
        });
    }

    QList<int> Sleeps;
    QString Proposed;
    TFakeWizardWindow Window;
    TFakeMessageBoxes Boxes;
};

} // namespace

// The summary registers; the result page reads back, prints and saves the report.
class TestFiscalizationPages : public QObject
{
    Q_OBJECT

private slots:
    void registrationFromSummaryToResult();
    void busyLineSkippedAfterFiveTries();
    void clientFirmSavesTheRegistrationReport();
};

void TestFiscalizationPages::registrationFromSummaryToResult()
{
    TRegistrationFixture f;
    TfmFiscalizationBefore summary;
    summary.FormShow();
    QCOMPARE(summary.findChild<QLabel *>(QStringLiteral("lbl1"))->text(),
             "Будет произведена регистрация ККТ со следующими параметрами:");
    const QString planned = summary.findChild<QPlainTextEdit *>(QStringLiteral("Memo"))->toPlainText();
    QVERIFY(planned.contains(QStringLiteral("РНМ ККТ:")));
    QVERIFY(planned.contains(QStringLiteral("0000000001024286")));
    summary.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmFiscalizationInfo>());
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), "c1 call Disconnect = 0");

    TfmFiscalizationInfo result;
    result.show();
    result.FormShow();
    QVERIFY(!result.findChild<QPushButton *>(QStringLiteral("btnSaveZelt"))->isVisible());
    const TRegParams &p = Controller().RegParams;
    QCOMPARE(p.DocType, 1);
    QCOMPARE(p.INN, "1234567894");
    QCOMPARE(p.DocNumber, Emulator().DefaultRegister()->State().RegistrationDocument);
    const QStringList memo = result.findChild<QPlainTextEdit *>(QStringLiteral("Memo"))->toPlainText().split(u'\n');
    QVERIFY(memo.first().contains(QStringLiteral("ОТЧЕТ О РЕГИСТРАЦИИ")));
    QVERIFY(memo.filter(QStringLiteral("ФПД:")).first().endsWith(p.FiscalSign));

    const qint64 before = Emulator().DefaultRegister()->Tape().AppendedCount();
    Emulator().Recorder().Clear();
    result.findChild<QPushButton *>(QStringLiteral("btnPrintReceipt"))->click();
    QVERIFY(f.Boxes.Errors.isEmpty());
    QVERIFY(Emulator().DefaultRegister()->Tape().AppendedCount() >= before + memo.size());
    QVERIFY(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).contains(QStringLiteral("c1 call FeedDocument = 0")));

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Fiscalization.txt"));
    f.SaveTo(fileName);
    result.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
    QCOMPARE(f.Proposed, "Fiscalization.txt");
    QByteArray expected;
    for (const QString &line : memo)
        expected += StringToAnsi(line) + "\r\n";
    QCOMPARE(FileBytes(fileName), expected);
    result.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmFinalMessage>());
}

void TestFiscalizationPages::busyLineSkippedAfterFiveTries()
{
    TRegistrationFixture f;
    TfmFiscalizationBefore summary;
    summary.FormShow();
    summary.Next();
    TfmFiscalizationInfo result;
    result.FormShow();
    Emulator().Script().QueueResults(TTarvinMethod::PrintString, {{80, {}}, {75, {}}, {80, {}}, {80, {}}, {80, {}}});
    Emulator().Recorder().Clear();
    f.Sleeps.clear();
    result.findChild<QPushButton *>(QStringLiteral("btnPrintReceipt"))->click();
    const QStringList calls = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
    QCOMPARE(calls.mid(0, 6), QStringList({"c1 call PrintString = 80", "c1 call PrintString = 75", "c1 call PrintString = 80",
                                           "c1 call PrintString = 80", "c1 call PrintString = 80", "c1 call PrintString = 0"}));
    QCOMPARE(f.Sleeps, QList<int>({50, 50, 50, 50}));
    QVERIFY(f.Boxes.Errors.isEmpty());
}

void TestFiscalizationPages::clientFirmSavesTheRegistrationReport()
{
    TRegistrationFixture f;
    Controller().ZeltMode = true;
    TfmFiscalizationBefore summary;
    summary.FormShow();
    summary.Next();
    TfmFiscalizationInfo result;
    result.show();
    result.FormShow();
    QVERIFY(result.findChild<QPushButton *>(QStringLiteral("btnSaveZelt"))->isVisible());
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("reg.txt"));
    f.SaveTo(fileName);
    result.findChild<QPushButton *>(QStringLiteral("btnSaveZelt"))->click();
    QVERIFY(f.Boxes.Errors.isEmpty());
    const TRegParams &p = Controller().RegParams;
    QCOMPARE(f.Proposed, QStringLiteral("20260601_01_12_%1.txt").arg(p.KKTSerial));
    const QStringList lines = AnsiToString(FileBytes(fileName)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.first(), "Отчёт о регистрации");
    QVERIFY(lines.contains(QStringLiteral("Тип документа: 1")));
    QVERIFY(lines.contains(QStringLiteral("порядковый номер ФД: %1").arg(p.DocNumber)));
    QVERIFY(lines.contains(QStringLiteral("ФП документа: %1").arg(p.FiscalSign)));
    QVERIFY(lines.filter(QStringLiteral("Код причины")).isEmpty());
}

REGISTER_TEST(TestFiscalizationPages)
#include "tst_fmuFiscalizationPages.moc"
