/*
 * Tests the work-mode page: how Next checks the tax system and reason codes, the time-zone write,
 * the reason-codes dialog and the values shown on re-registration. TWorkModeFixture resets the
 * emulator, creates the driver and starts a first registration in format 4. Box finds a check box
 * by name. ZoneWrite finds in the recorded writes the last selection of field 66 and returns the
 * write that follows it. Tests that open a dialog replace its execution with SetModalRunner and
 * restore the runner afterwards.
 */
#include "Emulator.h"
#include "ErrorText.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "TestRegistry.h"
#include "fmuFiscalizationBefore.h"
#include "fmuReasonCodes.h"
#include "fmuWorkMode.h"
#include "ModalDialogs.h"
#include "wizard/untDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

struct TWorkModeFixture
{
    TWorkModeFixture()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        CreateGlobalDriver();
        Controller().RegParams = TRegParams();
        Controller().RegParams.FirstTime = true;
        Controller().RegParams.FFD = 4;
    }
    ~TWorkModeFixture() { FreeGlobalDriver(); }

    TFakeWizardWindow Window;
    TFakeMessageBoxes Boxes;
};

QCheckBox *Box(QWidget *page, const char *name)
{
    return page->findChild<QCheckBox *>(QLatin1String(name));
}

QString ZoneWrite()
{
    const QStringList writes = Emulator().Recorder().Lines(TCallRecorder::TKind::Write);
    // lastIndexOf picks the most recent selection of field 66. If that field was never selected
    // the result is an empty string, and value() also gives an empty string when nothing follows.
    const qsizetype field = writes.lastIndexOf(QStringLiteral("c1 set FieldNumber := 66"));
    return field < 0 ? QString() : writes.value(field + 1);
}

} // namespace

// The modes and signs of the registration, checked before they are kept.
class TestWorkModePage : public QObject
{
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void zoneWrittenOnlyWhenChosenLast_data();
    void zoneWrittenOnlyWhenChosenLast();
    void reasonCodesShownInTheOneDialogOfTheRun();
    void reregistrationStartsFromWhatTheRegisterKept_data();
    void reregistrationStartsFromWhatTheRegisterKept();
};

void TestWorkModePage::checks_data()
{
    QTest::addColumn<bool>("firstTime");
    QTest::addColumn<bool>("tax");
    QTest::addColumn<QString>("reasons");
    QTest::addColumn<QString>("error");
    QTest::newRow("no tax system") << true << false << "0" << "Внимание!\nВыберите систему налогообложения";
    QTest::newRow("re-registration in 1.2 without a reason") << false << true << "0"
        << "Внимание!\nНе выбрана ни один из расширенных кодов\nпричин изменения сведений о ККТ.\n"
           "Если причины нет в списке, укажите \"32. Иные причины\"";
    // 4294967296 is one past the largest 32-bit value and -1 is below the range, so both get the
    // range message. "12a" fails to convert at all and gets the shorter message.
    QTest::newRow("reasons past 32 bits") << false << true << "4294967296"
                                          << "\"4294967296\" не является целым числом от 0 до 4294967295";
    QTest::newRow("negative reasons") << false << true << "-1" << "\"-1\" не является целым числом от 0 до 4294967295";
    QTest::newRow("reasons with a letter") << false << true << "12a" << "\"12a\" не является целым числом";
    // 2147483648 sets only bit 31, so a single reason is enough.
    QTest::newRow("re-registration with a reason") << false << true << "2147483648" << "";
    QTest::newRow("reasons of all 32 bits") << false << true << "4294967295" << "";
    QTest::newRow("first registration") << true << true << "0" << "";
}

void TestWorkModePage::checks()
{
    QFETCH(bool, firstTime);
    QFETCH(bool, tax);
    QFETCH(QString, reasons);
    QFETCH(QString, error);
    TWorkModeFixture f;
    Controller().RegParams.FirstTime = firstTime;
    // NewFN is the opposite of FirstTime, so the re-registration rows are the ones that demand
    // reasons.
    Controller().RegParams.NewFN = !firstTime;
    TfmWorkMode page;
    page.FormShow();
    if (tax)
        Box(&page, "chkTax1")->click();
    // This box sets bit 4 of WorkModeEx (0x10), and chkTax1 sets bit 1 of TaxSystem (0x02), as the
    // success checks below expect.
    Box(&page, "chkWorkModeEx4")->click();
    page.findChild<QLineEdit *>(QStringLiteral("edtReasonCodes"))->setText(reasons);
    QCOMPARE(ErrorOf([&] { page.Next(); }), error);
    if (!error.isEmpty())
        return;
    QCOMPARE(Controller().RegParams.TaxSystem, quint8(0x02));
    QCOMPARE(Controller().RegParams.WorkModeEx, quint8(0x10));
    // ReasonCodesEx keeps the typed number unchanged.
    QCOMPARE(Controller().RegParams.ReasonCodesEx, reasons.toUInt());
    QCOMPARE(Controller().NextPageClass, PageClass<TfmFiscalizationBefore>());
}

void TestWorkModePage::zoneWrittenOnlyWhenChosenLast_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("automatAfter");
    QTest::addColumn<QString>("write");
    // Combo index 2 writes 3: the value is the index plus one, even for the empty item at 11,
    // which writes 12.
    QTest::newRow("third zone") << 2 << false << "c1 set ValueOfFieldInteger := 3";
    QTest::newRow("the empty item writes 12") << 11 << false << "c1 set ValueOfFieldInteger := 12";
    // Ticking chkWorkMode2 after choosing a zone clears the choice, so no zone write follows.
    QTest::newRow("cleared by the automat mode") << 2 << true << "";
    // Index -1 means no zone is chosen, and field 66 is never written.
    QTest::newRow("none chosen") << -1 << false << "";
}

void TestWorkModePage::zoneWrittenOnlyWhenChosenLast()
{
    QFETCH(int, zone);
    QFETCH(bool, automatAfter);
    QFETCH(QString, write);
    TWorkModeFixture f;
    TfmWorkMode page;
    page.FormShow();
    // A tax system is ticked so that Next gets past its first check and reaches the writes.
    Box(&page, "chkTax0")->click();
    page.findChild<QComboBox *>(QStringLiteral("cbTimeZone"))->setCurrentIndex(zone);
    if (automatAfter)
        Box(&page, "chkWorkMode2")->click();
    Emulator().Recorder().Clear();
    page.Next();
    QCOMPARE(ZoneWrite(), write);
}

// The dialog is made for the first choice and kept: a second choice shows the same one, taking the
// field's code in and giving the boxes' code back.
void TestWorkModePage::reasonCodesShownInTheOneDialogOfTheRun()
{
    TWorkModeFixture f;
    // A re-registration with a new storage: the reasons are asked for.
    Controller().RegParams.FirstTime = false;
    Controller().RegParams.NewFN = true;
    QWidget window;
    // The page has a parent window so that the dialog's parent can be checked.
    auto *page = new TfmWorkMode(&window);
    page->FormShow();
    auto *field = page->findChild<QLineEdit *>(QStringLiteral("edtReasonCodes"));
    auto *choose = page->findChild<QPushButton *>(QStringLiteral("btnSelectReasonCodes"));
    QList<QDialog *> shown;
    QList<quint32> codes;
    // The runner stands for the dialog's exec. It records the dialog, reads the code the page gave
    // it, adds bit 2 and accepts. For example, field 1 gives 1 | 4 = 5, and field 3 gives 3 | 4 =
    // 7.
    SetModalRunner([&](QDialog *dialog) {
        auto *reasons = qobject_cast<TfmReasonCodes *>(dialog);
        shown << dialog;
        codes << reasons->GetCode();
        reasons->SetCode(codes.last() | 0x4);
        return int(QDialog::Accepted);
    });
    // The guard clears the runner even when a QCOMPARE leaves the test early.
    const auto restore = qScopeGuard([] { SetModalRunner({}); });
    field->setText(QStringLiteral("1"));
    choose->click();
    QCOMPARE(field->text(), QStringLiteral("5"));
    field->setText(QStringLiteral("3"));
    choose->click();
    QCOMPARE(shown.size(), 2);
    // The second click reuses the dialog made by the first.
    QCOMPARE(shown.at(1), shown.at(0));
    // The dialog's parent is the top-level window, not the page.
    QCOMPARE(shown.at(0)->parentWidget(), &window);
    QCOMPARE(codes, (QList<quint32>{1, 3}));
    QCOMPARE(field->text(), QStringLiteral("7"));
}

void TestWorkModePage::reregistrationStartsFromWhatTheRegisterKept_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("table");       // where the model keeps the automat's number: model parameter 75's table
    QTest::addColumn<int>("modesTable");  // and the extended modes: the storage's table, or the newer layout's 13
    QTest::newRow("fs-net") << "fs-net" << 24 << 18;
    QTest::newRow("fs-new: the tables of the newer layout") << "fs-new" << 16 << 13;
    QTest::newRow("fs-old") << "fs-old" << 25 << 26;
}

// A re-registration shows the automat's number and the extended modes the register was registered with,
// read where the registration writes them.
void TestWorkModePage::reregistrationStartsFromWhatTheRegisterKept()
{
    QFETCH(QString, model);
    QFETCH(int, table);
    QFETCH(int, modesTable);
    TWorkModeFixture f;
    // The fixture's Reset used the default profile; this one switches the emulator to the named
    // model.
    Emulator().Reset(ModelProfile(model));
    // The automat's number goes into row 1, field 1 of the model's table, and the modes into row
    // 1, field 21 of the other table.
    Emulator().DefaultRegister()->Tables().Write(table, 1, 1, OleVariant(QStringLiteral("A-17")));
    Emulator().DefaultRegister()->Tables().Write(modesTable, 1, 21, OleVariant(0x03));
    Controller().RegParams.FirstTime = false;
    Controller().RegParams.OFDEnabled = true;
    TfmWorkMode page;
    page.FormShow();
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("edtAutomatNumber"))->text(), QStringLiteral("A-17"));
    // 0x03 has bits 0 and 1 set, so the first two boxes are ticked and the third is not.
    QVERIFY(Box(&page, "chkWorkModeEx0")->isChecked());
    QVERIFY(Box(&page, "chkWorkModeEx1")->isChecked());
    QVERIFY(!Box(&page, "chkWorkModeEx2")->isChecked());
}

REGISTER_TEST(TestWorkModePage)
#include "tst_fmuWorkMode.moc"
