/*
 * Tests the three client-firm pages: the register-parameter page, which writes a file about the
 * register; the open-file page, which reads a client's file; and the registration-parameter page.
 * TZeltFixture resets the emulator, programs a serial number, fixes the clock, clears the
 * registration data and next page, and then creates the driver. Its destructor frees the driver
 * and restores the modal runner and the clock. Answer installs a runner that stands for the page's
 * file dialog: it records the dialog's name and proposed file, then either cancels (empty name) or
 * selects the given file. Dir is a temporary directory that is removed together with the fixture.
 */
#include "Clock.h"
#include "Emulator.h"
#include "ErrorText.h"
#include "Exceptions.h"
#include "ModalDialogs.h"
#include "TestRegistry.h"
#include "WizardTestFiles.h"
#include "fmuFiscalizationBefore.h"
#include "fmuKKTParamsZelt.h"
#include "fmuOpenRegParamsZelt.h"
#include "fmuRegParamsZelt.h"
#include "untController.h"
#include "untUtils.h"
#include "wizard/untDriver.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The client-firm pages on the emulated register, its factory number programmed, on 5 March 2024.
struct TZeltFixture
{
    TZeltFixture()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        // This serial appears in the proposed file name and in KKTSerial.
        Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000012345");
        // A fixed clock keeps the proposed file name the same on every run.
        SetNowFunction([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
        Controller().RegParams = TRegParams();
        // Cleared so that a value left by an earlier test cannot satisfy a check on NextPageClass.
        Controller().NextPageClass = nullptr;
        CreateGlobalDriver();
    }
    ~TZeltFixture()
    {
        FreeGlobalDriver();
        SetModalRunner({});
        SetNowFunction({});
    }

    // The file dialogs: the name they proposed, and the answer a user gives.
    void Answer(const QString &fileName)
    {
        SetModalRunner([this, fileName](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            Dialogs << dialog->objectName();
            // Before selectFile is called, the selection holds the name the page proposed. Only
            // its file-name part is kept.
            Proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
            // An empty name stands for a user who cancels.
            if (fileName.isEmpty())
                return int(QDialog::Rejected);
            files->selectFile(fileName);
            return int(QDialog::Accepted);
        });
    }

    QStringList Calls() const { return Emulator().Recorder().Lines(TCallRecorder::TKind::Call); }

    QTemporaryDir Dir;
    QStringList Dialogs;
    QString Proposed;
};

} // namespace

// The register-parameter page: the register asked, the file proposed and written.
class TestKKTParamsZeltPage : public QObject
{
    Q_OBJECT

private slots:
    void writesTheRegistersFile();
    void cancelledDialogKeepsThePage();
};

void TestKKTParamsZeltPage::writesTheRegistersFile()
{
    TZeltFixture f;
    TfmKKTParamsZelt page;
    Find<QLineEdit>(&page, "edtFactoryCode")->setText(QStringLiteral("12"));
    Find<QLineEdit>(&page, "edtAutomatNumber")->setText(QStringLiteral("A-17"));
    Find<QComboBox>(&page, "cbbModelFN")->setCurrentIndex(1);
    const QString fileName = f.Dir.filePath(QStringLiteral("kkt.txt"));
    f.Answer(fileName);
    Emulator().Recorder().Clear();
    page.Next();

    // Next asks the register for its serial, its metrics and the storage serial, in this order.
    QCOMPARE(f.Calls(), QStringList({"c1 call ReadSerialNumber = 0", "c1 call GetDeviceMetrics = 0", "c1 call FNGetSerial = 0"}));
    QCOMPARE(f.Dialogs, QStringList({"dlgSave"}));
    // The proposed name is compared whole, so each part of it is checked at once.
    QCOMPARE(f.Proposed, "20240305_04_12_0000000000012345.txt");
    QCOMPARE(Controller().NextPageClass, PageClass<TfmOpenRegParamsZelt>());
    QCOMPARE(Controller().RegParams.AutomatNumber, "A-17");
    QCOMPARE(Controller().RegParams.ZeltFactoryCode, "12");
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The expected lines are given as raw bytes in the file's single-byte encoding, each ending in
    // CRLF.
    QVERIFY(bytes.contains(QByteArray("\xCC\xEE\xE4\xE5\xEB\xFC \xCA\xCA\xD2: ") + "\xDD\xCC\xD3\xCB\xDF\xD2\xCE\xD0-\xD4 04\r\n"));
    QVERIFY(bytes.contains(QByteArray("\xED\xE0\xEA\xEE\xEF\xE8\xF2\xE5\xEB\xFC \xD4\xCD-1.05\r\n")));
    QVERIFY(bytes.contains(QByteArray("\xC2\xE5\xF0\xF1\xE8\xFF \xEC\xEE\xE4\xE5\xEB\xE8: 45\r\n")));
}

void TestKKTParamsZeltPage::cancelledDialogKeepsThePage()
{
    TZeltFixture f;
    TfmKKTParamsZelt page;
    f.Answer(QString());
    page.Next();
    // A cancelled save keeps this page as the next one and writes no file into the directory.
    QCOMPARE(Controller().NextPageClass, PageClass<TfmKKTParamsZelt>());
    QVERIFY(QDir(f.Dir.path()).isEmpty());
}

// The open-file page: the client's file read into the registration parameters.
class TestOpenRegParamsZeltPage : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFileAndTheSerials();
    void cancelledDialogReadsNothing();
    void aBadFileFailsWithItsMessage();
    void portTheRegisterWouldRefuse_data();
    void portTheRegisterWouldRefuse();
};

void TestOpenRegParamsZeltPage::readsTheFileAndTheSerials()
{
    TZeltFixture f;
    TfmOpenRegParamsZelt page;
    f.Answer(Data("zelt-params-1251.txt"));
    Emulator().Recorder().Clear();
    page.Next();
    QCOMPARE(f.Dialogs, QStringList({"dlgOpen"}));
    // After the file is read, the storage serial and then the register serial are asked for.
    QCOMPARE(f.Calls(), QStringList({"c1 call FNGetSerial = 0", "c1 call ReadSerialNumber = 0"}));
    const TRegParams &p = Controller().RegParams;
    QCOMPARE(p.User, "ООО \"Ромашка\"");
    QCOMPARE(p.OFDPort, 7777);
    QCOMPARE(p.KKTSerial, "0000000000012345");
    // The storage serial is only checked for being present, not for its value.
    QVERIFY(!p.FNSerial.isEmpty());
    QCOMPARE(Controller().NextPageClass, PageClass<TfmRegParamsZelt>());
}

void TestOpenRegParamsZeltPage::cancelledDialogReadsNothing()
{
    TZeltFixture f;
    TfmOpenRegParamsZelt page;
    f.Answer(QString());
    Emulator().Recorder().Clear();
    page.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmOpenRegParamsZelt>());
    QVERIFY(Controller().RegParams.User.isEmpty());
    // A cancelled dialog calls nothing on the register.
    QVERIFY(f.Calls().isEmpty());
}

void TestOpenRegParamsZeltPage::aBadFileFailsWithItsMessage()
{
    TZeltFixture f;
    TfmOpenRegParamsZelt page;
    const QString fileName = f.Dir.filePath(QStringLiteral("bad.txt"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is missing the user-name attribute, and the error names that attribute.
    file.write("\xCD\xE8\xF7\xE5\xE3\xEE\r\n");
    file.close();
    f.Answer(fileName);
    QCOMPARE(ErrorOf([&] { page.Next(); }), "Не найден атрибут файла: наименование пользователя");
}

void TestOpenRegParamsZeltPage::portTheRegisterWouldRefuse_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("linked");  // the register has an operator link, so the registration writes the port
    QTest::addColumn<QString>("error");
    const QString bad = QStringLiteral("Некорректное значение атрибута файла\"Порт\": %1");
    // 0 and 65536 lie outside 1 to 65535 and "77a" is not a number, so each one is refused with
    // its own text. 65535 is accepted.
    QTest::newRow("0") << "0" << true << bad.arg("0");
    QTest::newRow("65536") << "65536" << true << bad.arg("65536");
    QTest::newRow("a letter") << "77a" << true << bad.arg("77a");
    QTest::newRow("65535") << "65535" << true << "";
    // Without an operator link the port is never written, so even 99999 passes.
    QTest::newRow("99999, no operator link: never written") << "99999" << false << "";
}

// The registration writes the file's port after other tables: a port the register would refuse stops
// the file on its page, before the registration writes anything.
void TestOpenRegParamsZeltPage::portTheRegisterWouldRefuse()
{
    QFETCH(QString, port);
    QFETCH(bool, linked);
    QFETCH(QString, error);
    TZeltFixture f;
    Controller().RegParams.OFDEnabled = linked;
    const QString fileName = f.Dir.filePath(QStringLiteral("params.txt"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The UTF-8 data file with its port line replaced, so the page also reads that encoding.
    file.write(FileBytes(Data("zelt-params-utf8.txt")).replace("Порт: 7777", "Порт: " + port.toUtf8()));
    file.close();
    f.Answer(fileName);
    TfmOpenRegParamsZelt page;
    Emulator().Recorder().Clear();
    QCOMPARE(ErrorOf([&] { page.Next(); }), error);
    // The next page is set only when the file was accepted.
    QCOMPARE(Controller().NextPageClass == PageClass<TfmRegParamsZelt>(), error.isEmpty());
    // No WriteTable call appears in any row. The port is checked while the file is read, and
    // writing waits for the registration.
    QVERIFY(!f.Calls().join(u'\n').contains(QStringLiteral("WriteTable")));
    if (error.isEmpty())
        QCOMPARE(Controller().RegParams.OFDPort, port.toInt());
}

// The registration-parameter page: the cashier and format data.
class TestRegParamsZeltPage : public QObject
{
    Q_OBJECT

private slots:
    void cashierChecks_data();
    void cashierChecks();
    void formatVersionSendsItsCode_data();
    void formatVersionSendsItsCode();
    void reason_data();
    void reason();
};

void TestRegParamsZeltPage::cashierChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "" << "Кассир" << "" << "Введите ФИО кассира!";
    QTest::newRow("no position") << "Иванов" << "" << "" << "Введите должность кассира!";
    QTest::newRow("wrong check digits") << "Иванов" << "Кассир" << "500100732258" << "Некорректный ИНН кассира!";
    QTest::newRow("letters") << "Иванов" << "Кассир" << "50010073225a" << "Некорректный ИНН кассира!";
    QTest::newRow("no INN is fine") << "Иванов" << "Кассир" << "" << "";
    QTest::newRow("a right INN") << "Иванов" << "Кассир" << "500100732259" << "";
}

void TestRegParamsZeltPage::cashierChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, position);
    QFETCH(QString, inn);
    QFETCH(QString, message);
    TZeltFixture f;
    TfmRegParamsZelt page;
    // These are the page's defaults before any input: the sender e-mail and a cashier INN of up to
    // 12 characters.
    QCOMPARE(Find<QLineEdit>(&page, "edtSenderEmail")->text(), "receipts@zelt.example");
    QCOMPARE(Find<QLineEdit>(&page, "edtCashierINN")->maxLength(), 12);
    Find<QLineEdit>(&page, "edtCashierName")->setText(name);
    Find<QLineEdit>(&page, "edtCashierPosition")->setText(position);
    Find<QLineEdit>(&page, "edtCashierINN")->setText(inn);
    // Index 2 selects the item that yields code 2, as the format check below confirms.
    Find<QComboBox>(&page, "cbbFFD")->setCurrentIndex(2);
    QCOMPARE(ErrorOf([&] { page.Next(); }), message);
    if (!message.isEmpty())
        return;
    // Cashier joins the position and the name, position first, with one space between them.
    QCOMPARE(Controller().RegParams.Cashier, "Кассир Иванов");
    QCOMPARE(Controller().RegParams.CashierINN, inn);
    QCOMPARE(Controller().RegParams.FFD, 2);
    QCOMPARE(Controller().RegParams.TaxOfficeURL, "www.nalog.gov.ru");
    QCOMPARE(Controller().NextPageClass, PageClass<TfmFiscalizationBefore>());
}

void TestRegParamsZeltPage::formatVersionSendsItsCode_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reported");
    // Each item maps to its own code: 1.0 to 1, 1.0 beta to 0, 1.05 to 2 and 1.1 to 3. Items are
    // looked up by text, so their order in the list does not matter.
    QTest::newRow("1.0") << "1.0" << 1 << "ФФД 1.0 new";
    QTest::newRow("1.0 beta") << "1.0 beta" << 0 << "ФФД 1.0 beta";
    QTest::newRow("1.05") << "1.05" << 2 << "ФФД 1.05";
    QTest::newRow("1.1") << "1.1" << 3 << "ФФД 1.1";
}

// The version chosen is the version registered, whatever its place in the list.
void TestRegParamsZeltPage::formatVersionSendsItsCode()
{
    QFETCH(QString, item);
    QFETCH(int, code);
    QFETCH(QString, reported);
    TZeltFixture f;
    TfmRegParamsZelt page;
    auto *list = Find<QComboBox>(&page, "cbbFFD");
    QCOMPARE(list->currentText(), "1.0");
    list->setCurrentIndex(list->findText(item));
    Find<QLineEdit>(&page, "edtCashierName")->setText(QStringLiteral("Иванов"));
    Find<QLineEdit>(&page, "edtCashierPosition")->setText(QStringLiteral("Кассир"));
    page.Next();
    QCOMPARE(Controller().RegParams.FFD, code);
    QCOMPARE(FFDName(Controller().RegParams.FFD), reported);
}

void TestRegParamsZeltPage::reason_data()
{
    QTest::addColumn<bool>("firstTime");
    QTest::addColumn<bool>("newFN");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("reasonCode");
    // With a new storage the code is 1 without asking. A plain re-registration shows the combo,
    // where index 1 gives 1 + 2 = 3. A first registration hides the combo, yet the same index
    // still gives 3.
    QTest::newRow("re-registration with a new storage") << false << true << false << 1;
    QTest::newRow("re-registration: list position + 2") << false << false << true << 3;
    QTest::newRow("first registration") << true << false << false << 3;
}

void TestRegParamsZeltPage::reason()
{
    QFETCH(bool, firstTime);
    QFETCH(bool, newFN);
    QFETCH(bool, asked);
    QFETCH(int, reasonCode);
    TZeltFixture f;
    Controller().RegParams.FirstTime = firstTime;
    Controller().RegParams.NewFN = newFN;
    TfmRegParamsZelt page;
    // The page is shown before FormShow, so isVisible reflects what FormShow hides or shows.
    page.show();
    page.FormShow();
    QCOMPARE(Find<QComboBox>(&page, "cbbReasonCode")->isVisible(), asked);
    QCOMPARE(Find<QLabel>(&page, "lblReasonCode")->isVisible(), asked);
    Find<QLineEdit>(&page, "edtCashierName")->setText(QStringLiteral("Иванов"));
    Find<QLineEdit>(&page, "edtCashierPosition")->setText(QStringLiteral("Кассир"));
    Find<QComboBox>(&page, "cbbReasonCode")->setCurrentIndex(1);
    page.Next();
    QCOMPARE(Controller().RegParams.ReasonCode, reasonCode);
}

REGISTER_TEST(TestKKTParamsZeltPage)
REGISTER_TEST(TestOpenRegParamsZeltPage)
REGISTER_TEST(TestRegParamsZeltPage)
#include "tst_fmuZeltPages.moc"
