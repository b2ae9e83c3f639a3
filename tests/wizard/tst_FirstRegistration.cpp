/*
 * Drives the whole wizard through a first registration against the emulated register, as a user
 * does, and compares the outcome with golden files. TClockAndTemplates fixes the clock at noon and
 * points templates at an empty temporary folder, undoing both afterwards. ReachOperationChoice
 * walks from the connection page through the device search to the operation list. The test then
 * fills each page in turn and checks which page follows. It compares the register protocol, the
 * shown report, the printed tape and the saved file, using a modal runner in place of the file
 * dialog.
 */
#include "CodePage.h"
#include "ModalDialogs.h"
#include "OFDTemplates.h"
#include "RNMUtil.h"
#include "TestRegistry.h"
#include "WizardRegister.h"
#include "WizardTestFiles.h"
#include "WizardWindow.h"
#include "fmuCheckStatus.h"
#include "fmuConnectDevice.h"
#include "fmuEnterSerial.h"
#include "fmuFFD.h"
#include "fmuFinalMessage.h"
#include "fmuFiscalizationBefore.h"
#include "fmuFiscalizationInfo.h"
#include "fmuINN.h"
#include "fmuOFDParams.h"
#include "fmuSearchDevice.h"
#include "fmuSelectClientType.h"
#include "fmuSelectPortType.h"
#include "fmuSelectWorkType.h"
#include "fmuUserParams.h"
#include "fmuWorkMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// A golden text file, one entry a line.
QStringList GoldenLines(const char *name)
{
    // One trailing newline is dropped so the split gives no empty last entry: "a\nb\n" gives
    // ["a","b"].
    QString text = QString::fromUtf8(FileBytes(Data(name)));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// The report as saved: Windows-1251, each line ended by CR LF.
QStringList SavedReport(const char *name)
{
    // The file is decoded from Windows-1251 and split on CR LF. Because it ends with CR LF, the
    // split leaves an empty last piece, which removeLast drops; a file without that ending would
    // lose its real last line.
    QStringList lines = AnsiToString(FileBytes(Data(name))).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The computer's clock at noon and an empty templates folder, both put back afterwards.
struct TClockAndTemplates
{
    TClockAndTemplates()
    {
        // A fixed time keeps the dates in the report and the tape the same on every run.
        SetNowFunction([] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0)); });
        SetTemplatesDataFolder(Templates.path());
    }
    ~TClockAndTemplates()
    {
        // The modal runner set for the save is cleared here as well.
        SetModalRunner({});
        SetTemplatesDataFolder(QString());
        SetNowFunction({});
    }
    // As a member, it is deleted only after the destructor body has cleared the folder setting.
    QTemporaryDir Templates;
};

const QString UserINN = QStringLiteral("1234567894");
const QString FactoryNumber = QStringLiteral("0000000000012345");

} // namespace

// A first registration as a user makes it from the wizard's first page: the register found on COM1,
// every page filled in turn and the page after each checked, the result printed and saved. What the
// register was told, the report, the paper and the file are kept as golden files.
class TestFirstRegistration : public QObject
{
    Q_OBJECT

private slots:
    void fromTheFirstPageToTheResult();

private:
    void ReachOperationChoice(TWizardWindow &w);
    template <class P> void Fill(TWizardWindow &w, const char *name, const QString &text)
    {
        w.Control<QLineEdit, P>(name)->setText(text);
    }
    // "Далее >" pressed, no error shown, and the page P next.
    template <class P> static bool NextTo(TWizardWindow &w)
    {
        w.ClickNext();
        if (!w.Boxes.Errors.isEmpty())
            qWarning() << w.Boxes.Errors;
        return w.Boxes.Errors.isEmpty() && w.Shows<P>();
    }
};

void TestFirstRegistration::ReachOperationChoice(TWizardWindow &w)
{
    w.Main();
    QVERIFY(w.Shows<TfmConnectDevice>());
    QVERIFY(NextTo<TfmSelectPortType>(w));
    // The first port type is chosen by default.
    QCOMPARE((w.Control<QListWidget, TfmSelectPortType>("listBox"))->currentRow(), 0);
    QVERIFY(NextTo<TfmSearchDevice>(w));
    auto *devices = w.Control<QTreeWidget, TfmSearchDevice>("lvDevices");
    // The search runs in the background, so the test waits up to 10 s. The item text only starts
    // with this name.
    QTRY_VERIFY_WITH_TIMEOUT(!devices->findItems(QStringLiteral("ЭМУЛЯТОР-Ф 04, COM1"), Qt::MatchStartsWith).isEmpty(), 10000);
    devices->setCurrentItem(devices->findItems(QStringLiteral("ЭМУЛЯТОР-Ф 04, COM1"), Qt::MatchStartsWith).first());
    QVERIFY(NextTo<TfmSelectWorkType>(w));
}

void TestFirstRegistration::fromTheFirstPageToTheResult()
{
    TClockAndTemplates environment;
    TWizardWindow w;
    ReachOperationChoice(w);
    QVERIFY(w.Shows<TfmSelectWorkType>());
    // The call log restarts here, after the search.
    Emulator().Recorder().Clear();

    QCOMPARE((w.Control<QListWidget, TfmSelectWorkType>("listBox"))->currentRow(), 0);
    QVERIFY(NextTo<TFmCheckStatusBeforeRegistration>(w));
    QVERIFY(NextTo<TfmEnterSerial>(w));
    QVERIFY(NextTo<TfmSelectClientType>(w));
    QVERIFY(NextTo<TfmFFD>(w));
    w.Control<QComboBox, TfmFFD>("cbbFFD")->setCurrentIndex(1);
    QVERIFY(NextTo<TfmOFDParams>(w));
    Fill<TfmOFDParams>(w, "edtOFDServer", QStringLiteral("ofd.example"));
    Fill<TfmOFDParams>(w, "edtOFDPort", QStringLiteral("7777"));
    Fill<TfmOFDParams>(w, "edtOFDName", QStringLiteral("ОФД-Я"));
    Fill<TfmOFDParams>(w, "edtOFDUrl", QStringLiteral("ofd.example"));
    Fill<TfmOFDParams>(w, "edtINNOFD", QStringLiteral("7704358518"));
    Fill<TfmOFDParams>(w, "edtServerKM", QStringLiteral("km.example"));
    Fill<TfmOFDParams>(w, "edtPortKM", QStringLiteral("7790"));
    Fill<TfmOFDParams>(w, "edtSenderEmail", QStringLiteral("shop@mail.ru"));
    QVERIFY(NextTo<TfmUserParams>(w));
    Fill<TfmUserParams>(w, "edtUser", QStringLiteral("ООО \"Ромашка\""));
    Fill<TfmUserParams>(w, "edtOperator", QStringLiteral("Иванов И.И."));
    Fill<TfmUserParams>(w, "edtAddress", QStringLiteral("Москва, ул. Ленина, д. 1"));
    Fill<TfmUserParams>(w, "edtPaymentPlace", QStringLiteral("Магазин"));
    QVERIFY(NextTo<TfmINN>(w));
    Fill<TfmINN>(w, "edtINN", UserINN);
    // The RNM is generated from the same INN and the emulated register's factory number, so that
    // the three agree.
    Fill<TfmINN>(w, "edtRNM", GenerateRNMNumber(QStringLiteral("1"), UserINN, FactoryNumber));
    QVERIFY(NextTo<TfmWorkMode>(w));
    w.Control<QCheckBox, TfmWorkMode>("chkTax1")->setChecked(true);
    QVERIFY(NextTo<TfmFiscalizationBefore>(w));
    QVERIFY(NextTo<TfmFiscalizationInfo>(w));
    QVERIFY(w.Boxes.Warnings.isEmpty());
    // Everything the register was told, in order, must match the golden protocol.
    QCOMPARE(WizardRegister::Protocol(), GoldenLines("first-registration-protocol.txt"));

    // The report as shown; its first line stays busy through every try and is left off the paper.
    const QString memo = w.Control<QPlainTextEdit, TfmFiscalizationInfo>("Memo")->toPlainText();
    QCOMPARE(memo.split(u'\n'), SavedReport("first-registration-Fiscalization.txt"));
    Emulator().DefaultRegister()->Tape().Clear();
    // Five scripted results for PrintString; printing must still end without an error box.
    Emulator().Script().QueueResults(TTarvinMethod::PrintString, {{80, {}}, {75, {}}, {80, {}}, {80, {}}, {80, {}}});
    w.Control<QPushButton, TfmFiscalizationInfo>("btnPrintReceipt")->click();
    QVERIFY(w.Boxes.Errors.isEmpty());
    QCOMPARE(Emulator().DefaultRegister()->Tape().Text(), GoldenLines("first-registration-tape.txt"));

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Fiscalization.txt"));
    // This runs in place of the file dialog: it selects the temporary path and accepts, so nothing
    // blocks.
    SetModalRunner([&](QDialog *dialog) {
        qobject_cast<QFileDialog *>(dialog)->selectFile(fileName);
        return int(QDialog::Accepted);
    });
    w.Control<QPushButton, TfmFiscalizationInfo>("btnSave")->click();
    // The bytes are compared, so the encoding and the CR LF line ends are checked as well.
    QCOMPARE(FileBytes(fileName), FileBytes(Data("first-registration-Fiscalization.txt")));
    QVERIFY(NextTo<TfmFinalMessage>(w));
}

REGISTER_TEST(TestFirstRegistration)
#include "tst_FirstRegistration.moc"
