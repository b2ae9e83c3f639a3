/*
 * Runs the registration's summary and result pages against an emulated register and checks what
 * they register, print and save. It also checks that an overlong text stops registration before
 * any table is written. TRegistrationFixture fixes the clock, records requested sleeps instead of
 * waiting, resets the emulator to WizardRegister's old layout with a factory number, and loads a
 * complete first registration into the controller. The summary page's Next registers. The result
 * page's FormShow reads the outcome back into Controller().RegParams, and its buttons print
 * through the driver or save through a file dialog that SaveTo answers.
 */
#include "Clock.h"
#include "CodePage.h"
#include "Emulator.h"
#include "ErrorText.h"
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

// A first registration's data, its number issued for INN 1234567894 and factory number 0000000000012345.
TRegParams FirstRegistration()
{
    // Complete data, so the summary page's Next can register without the earlier pages being run.
    TRegParams p;
    p.FirstTime = true;
    p.FFD = 2;
    p.OFDEnabled = true;
    p.INN = QStringLiteral("1234567894");
    p.RNM = QStringLiteral("0000000001056534");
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
        // Waits are recorded instead of slept, so the retry test can count them and no test is
        // held up.
        SetSleepFunction([this](int ms) { Sleeps << ms; });
        // The factory number is set after the Reset, on the register the old layout produced.
        Emulator().Reset(WizardRegister::OldLayout());
        Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
        RegisterEmulatedTarvin();
        CreateGlobalDriver();
        Controller().RegParams = FirstRegistration();
        Controller().ZeltMode = false;
    }
    ~TRegistrationFixture()
    {
        FreeGlobalDriver();
        // The modal runner may hold this fixture (see SaveTo), so it is dropped here before the
        // fixture goes.
        SetModalRunner({});
        SetSleepFunction({});
        SetNowFunction({});
        Controller().ZeltMode = false;
    }

    // The file dialogs answered with this file, the name they proposed kept.
    void SaveTo(const QString &fileName)
    {
        // fileName is captured by value because the runner outlives this call; Proposed keeps the
        // name the dialog had selected before it is replaced.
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
    void textPastItsFieldWritesNothing_data();
    void textPastItsFieldWritesNothing();
};

void TestFiscalizationPages::registrationFromSummaryToResult()
{
    TRegistrationFixture f;
    TfmFiscalizationBefore summary;
    summary.FormShow();
    QCOMPARE(summary.findChild<QLabel *>(QStringLiteral("lbl1"))->text(),
             "Будет произведена регистрация ККТ со следующими параметрами:");
    // The summary lists the planned parameters, including the registration number.
    const QString planned = summary.findChild<QPlainTextEdit *>(QStringLiteral("Memo"))->toPlainText();
    QVERIFY(planned.contains(QStringLiteral("РНМ ККТ:")));
    QVERIFY(planned.contains(QStringLiteral("0000000001056534")));
    // Next registers, disconnects, and points the wizard at the result page.
    summary.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmFiscalizationInfo>());
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), "c1 call Disconnect = 0");

    TfmFiscalizationInfo result;
    result.show();
    // FormShow reads the registration back: DocType 1 and the register's own registration document
    // number.
    result.FormShow();
    QVERIFY(!result.findChild<QPushButton *>(QStringLiteral("btnSaveZelt"))->isVisible());
    const TRegParams &p = Controller().RegParams;
    QCOMPARE(p.DocType, 1);
    QCOMPARE(p.INN, "1234567894");
    QCOMPARE(p.DocNumber, Emulator().DefaultRegister()->State().RegistrationDocument);
    const QStringList memo = result.findChild<QPlainTextEdit *>(QStringLiteral("Memo"))->toPlainText().split(u'\n');
    QVERIFY(memo.first().contains(QStringLiteral("ОТЧЕТ О РЕГИСТРАЦИИ")));
    QVERIFY(memo.filter(QStringLiteral("ФПД:")).first().endsWith(p.FiscalSign));

    // The tape count is taken before printing; each memo line must reach the tape, so the count
    // grows by at least the memo's line count.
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
    // Five failed results are queued for PrintString, 80, 75, 80, 80, 80, and the sixth call is
    // expected to return 0.
    Emulator().Script().QueueResults(TTarvinMethod::PrintString, {{80, {}}, {75, {}}, {80, {}}, {80, {}}, {80, {}}});
    Emulator().Recorder().Clear();
    f.Sleeps.clear();
    result.findChild<QPushButton *>(QStringLiteral("btnPrintReceipt"))->click();
    const QStringList calls = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
    QCOMPARE(calls.mid(0, 6), QStringList({"c1 call PrintString = 80", "c1 call PrintString = 75", "c1 call PrintString = 80",
                                           "c1 call PrintString = 80", "c1 call PrintString = 80", "c1 call PrintString = 0"}));
    // Four 50 ms waits for five failed tries, so none follows the fifth; both 80 and 75 are
    // retried, no error box appears, and printing goes on.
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
    // The name joins the fixed date, 01, the factory code 12 from FirstRegistration, and the
    // factory number the result page read back.
    QCOMPARE(f.Proposed, QStringLiteral("20260601_01_12_%1.txt").arg(p.KKTSerial));
    const QStringList lines = AnsiToString(FileBytes(fileName)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.first(), "Отчёт о регистрации");
    QVERIFY(lines.contains(QStringLiteral("Тип документа: 1")));
    QVERIFY(lines.contains(QStringLiteral("порядковый номер ФД: %1").arg(p.DocNumber)));
    QVERIFY(lines.contains(QStringLiteral("ФП документа: %1").arg(p.FiscalSign)));
    // With FirstTime set, no line of the file contains "Код причины".
    QVERIFY(lines.filter(QStringLiteral("Код причины")).isEmpty());
}

namespace {

using TText = QString TRegParams::*;

// A registration that writes every text: the automat number (automatic mode), the operator's server
// (a linked register) and the marking server (format 1.2).
TRegParams EveryTextWritten()
{
    TRegParams p = FirstRegistration();
    p.FFD = FFD12;
    p.OFDUrl = QStringLiteral("ofd.ru");
    p.WorkMode = 1 << WorkModeAutomat;
    p.AutomatNumber = QStringLiteral("A-17");
    p.ServerKM = QStringLiteral("km.example");
    p.PortKM = 7790;
    return p;
}

// Fields are numbered from 1 and the list from 0, so field 7 of table 18 reads Fields.at(6).
int FieldSize(const QString &model, int table, int field)
{
    return ModelProfile(model).Table(table)->Fields.at(field - 1).Size;
}

} // namespace

// Needed so a QTest column and QFETCH can carry the member pointer.
Q_DECLARE_METATYPE(TText)

void TestFiscalizationPages::textPastItsFieldWritesNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<TText>("text");
    QTest::addColumn<int>("table");  // the model's own number of the table the text goes to
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("zeltMode");
    QTest::addColumn<QString>("error");

    // Indexes into each layout's tables array: Registration 0, OperatorLink 1, Automat 2.
    enum TTable { Registration, OperatorLink, Automat };
    struct TRow
    {
        const char *name;
        TText text;
        TTable table;
        int field;
        const char *caption;      // the page field it is typed in
        const char *zeltCaption;  // client-firm mode: the client-firm page's field, or the file's attribute
        bool fromFile;
    };
    // Rows with a null zeltCaption get no ZeltMode row; fromFile picks the file-attribute message,
    // which also quotes the overlong text.
    const TRow rows[] = {
        {"user", &TRegParams::User, Registration, 7, "Наименование организации", "наименование пользователя", true},
        {"cashier", &TRegParams::Cashier, Registration, 8, "Имя оператора", "ФИО кассира", false},
        {"address", &TRegParams::Address, Registration, 9, "Адрес организации", "Адрес", true},
        {"operator name", &TRegParams::OFDName, Registration, 10, "Имя ОФД", "наименование ОФД", true},
        {"operator URL", &TRegParams::OFDUrl, Registration, 11, "URL ОФД", nullptr, false},
        {"operator INN", &TRegParams::OFDINN, Registration, 12, "ИНН ОФД", "ИНН ОФД", true},
        {"tax office URL", &TRegParams::TaxOfficeURL, Registration, 13, "URL налог. органа", "Сайт ФНС", false},
        {"payment place", &TRegParams::PayPlace, Registration, 14, "Место расчетов", "место расчетов", true},
        {"sender e-mail", &TRegParams::SenderEmail, Registration, 15, "E-mail отправителя", "Адрес отправителя", false},
        {"automat number", &TRegParams::AutomatNumber, Automat, 1, "Номер автомата", "Номер автомата", false},
        {"operator server", &TRegParams::OFDServer, OperatorLink, 1, "Сервер ОФД", "Сервер ОФД", true},
        {"marking server", &TRegParams::ServerKM, OperatorLink, 5, "Сервер KM", nullptr, false},
    };
    // Model parameter 28 true: the automat number in table 16; false: in 24, which this model numbers
    // 25, as it numbers 18 and 19 as 26 and 21.
    const struct
    {
        const char *model;
        int tables[3];  // by TTable
    } layouts[] = {{"fs-new", {18, 19, 16}}, {"fs-old", {26, 21, 25}}};

    // Two refusal messages: a page field's caption, or a file attribute's name with the rejected
    // text.
    const QString page = QStringLiteral("Некорректное значение в поле \"%1\"");
    const QString file = QStringLiteral("Некорректное значение атрибута файла\"%1\": %2");
    // 44 rows in all: per layout, 12 plain rows and 10 ZeltMode rows.
    for (const auto &layout : layouts) {
        const QString model = QString::fromLatin1(layout.model);
        for (const TRow &row : rows) {
            // For example, fs-old's automat number takes tables[Automat], which is 25.
            const int table = layout.tables[row.table];
            QTest::addRow("%s, %s", layout.model, row.name)
                << model << row.text << table << row.field << false << page.arg(QString::fromUtf8(row.caption));
            if (!row.zeltCaption)
                continue;
            const QString caption = QString::fromUtf8(row.zeltCaption);
            // Built exactly as the test body builds it, size + 1 copies of 'Ж', so the quoted text
            // in a file-attribute message matches.
            const QString text(FieldSize(model, table, row.field) + 1, u'Ж');
            QTest::addRow("%s, client firm, %s", layout.model, row.name)
                << model << row.text << table << row.field << true
                << (row.fromFile ? file.arg(caption, text) : page.arg(caption));
        }
    }
}

// A text one character longer than the model keeps is refused before the registration writes its first
// table (else the register's cashier changed while its storage kept the old registration); one as long
// as the field is written.
void TestFiscalizationPages::textPastItsFieldWritesNothing()
{
    QFETCH(QString, model);
    QFETCH(TText, text);
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(bool, zeltMode);
    QFETCH(QString, error);
    TRegistrationFixture f;
    // The model's profile replaces the fixture's layout, and the factory number is set again after
    // this Reset.
    Emulator().Reset(ModelProfile(model));
    Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
    Controller().RegParams = EveryTextWritten();
    Controller().ZeltMode = zeltMode;
    Controller().NextPageClass = nullptr;
    const int size = FieldSize(model, table, field);
    // Through the member pointer, only the row's text gets one character more than its field
    // holds.
    Controller().RegParams.*text = QString(size + 1, u'Ж');
    TfmFiscalizationBefore summary;
    Emulator().Recorder().Clear();
    // The summary page's Next fails with the expected message and sets no next page.
    QCOMPARE(ErrorOf([&] { summary.Next(); }), error);
    QVERIFY(!Controller().NextPageClass);
    const QStringList calls = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
    // No WriteTable at all; on failure the message lists every recorded call.
    QVERIFY2(calls.filter(QStringLiteral("WriteTable")).isEmpty(), qPrintable(calls.join(u'\n')));
    // The register is still disconnected after the refusal.
    QCOMPARE(calls.last(), "c1 call Disconnect = 0");

    // Exactly the field's size passes, so the limit is inclusive.
    Controller().RegParams.*text = QString(size, u'Ж');
    Emulator().Recorder().Clear();
    summary.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmFiscalizationInfo>());
    // The protocol line gives the table, 1 and the field: for fs-old's automat number it reads
    // write 25.1.1 := followed by the quoted text.
    QVERIFY(WizardRegister::Protocol().contains(
        QStringLiteral("write %1.1.%2 := \"%3\"").arg(table).arg(field).arg(QString(size, u'Ж'))));
}

REGISTER_TEST(TestFiscalizationPages)
#include "tst_fmuFiscalizationPages.moc"
