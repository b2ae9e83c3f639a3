/*
 * Tests the factory-number page and the format-version page of registration against the emulated
 * register. SerialOfLabel and IsSerialEntered are checked as free functions. The page tests first
 * build TRegisterFixture, which resets the emulator, creates the global driver and clears the
 * controller's registration data. Each page is then shown with FormShow and stepped with Next, and
 * the tests read the recorded calls, the message boxes and Controller().NextPageClass.
 */
#include "Emulator.h"
#include "Exceptions.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "TestRegistry.h"
#include "fmuEnterSerial.h"
#include "fmuFFD.h"
#include "fmuOFDParams.h"
#include "fmuSelectClientType.h"
#include "wizard/untDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

struct TRegisterFixture
{
    TRegisterFixture()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        CreateGlobalDriver();
        Controller().ZeltMode = false;
        // RegParams is reset so FFD starts at 0; the cancelled row of firmwareWarning expects 0
        // afterwards, which holds only if nothing earlier set it.
        Controller().RegParams = TRegParams();
    }
    ~TRegisterFixture() { FreeGlobalDriver(); }

    TRegisterState &State() { return Emulator().DefaultRegister()->State(); }
    // Only calls are listed, without property writes, each with its result code.
    QStringList Calls() const { return Emulator().Recorder().Lines(TCallRecorder::TKind::Call); }

    TFakeWizardWindow Window;
    TFakeMessageBoxes Boxes;
};

} // namespace

// The factory number: read, and written once from a typed or scanned label.
class TestEnterSerialPage : public QObject
{
    Q_OBJECT

private slots:
    void serialOfLabel_data();
    void serialOfLabel();
    void zerosAreNone();
    void scannedLabelWrittenOnce();
    void registerWithANumberWritesNothing();
};

void TestEnterSerialPage::serialOfLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("serial");
    // A label splits into fields at ';' or blanks, and the third field is the number: "a;b;123"
    // gives 123.
    QTest::newRow("three fields") << "a;b;123" << "123";
    QTest::newRow("blanks separate too") << "a b c" << "c";
    // With fewer than three fields the whole text is taken.
    QTest::newRow("two fields: the whole text") << "a;b" << "a;b";
    // A quoted part is one field even with ';' inside, so the third field here is 7.
    QTest::newRow("quotes group") << "\"x;y\";b;7;9" << "7";
}

void TestEnterSerialPage::serialOfLabel()
{
    QFETCH(QString, text);
    QFETCH(QString, serial);
    QCOMPARE(SerialOfLabel(text), serial);
}

void TestEnterSerialPage::zerosAreNone()
{
    QVERIFY(!IsSerialEntered(QString()));
    // All zeros counts as no number, like the empty string; one non-zero digit is enough.
    QVERIFY(!IsSerialEntered(QStringLiteral("0000000000000000")));
    QVERIFY(IsSerialEntered(QStringLiteral("0000000000000001")));
}

void TestEnterSerialPage::scannedLabelWrittenOnce()
{
    TRegisterFixture f;
    TfmEnterSerial page;
    page.show();
    page.FormShow();
    auto *edit = page.findChild<QLineEdit *>(QStringLiteral("edtSerial"));
    QVERIFY(edit->isEnabled());
    QVERIFY(page.findChild<QLabel *>(QStringLiteral("lblSerialEntered"))->isHidden());
    edit->setFocus();
    // After the whole label is typed and Return pressed, only its third field, 00000077, is left
    // in the edit.
    QTest::keyClicks(edit, QStringLiteral("M1;2024#;00000077"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), "00000077");
    Emulator().Recorder().Clear();
    page.Next();
    // The page reads the number, writes it once, then disconnects, and one information box reports
    // it.
    QCOMPARE(f.Calls(), QStringList({"c1 call ReadSerialNumber = 0", "c1 call SetSerialNumber = 0", "c1 call Disconnect = 0"}));
    QCOMPARE(f.State().SerialNumber, "00000077");
    QCOMPARE(f.Boxes.Informations.size(), 1);
    QCOMPARE(Controller().NextPageClass, PageClass<TfmSelectClientType>());
}

void TestEnterSerialPage::registerWithANumberWritesNothing()
{
    TRegisterFixture f;
    f.State().SerialNumber = QStringLiteral("0000000000012345");
    TfmEnterSerial page;
    page.show();
    page.FormShow();
    auto *edit = page.findChild<QLineEdit *>(QStringLiteral("edtSerial"));
    // A register that already has a number gets a disabled edit showing it, plus the "entered"
    // label.
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->text(), "0000000000012345");
    QVERIFY(!page.findChild<QLabel *>(QStringLiteral("lblSerialEntered"))->isHidden());
    Emulator().Recorder().Clear();
    page.Next();
    // Next makes no register call at all, not even a read, and still moves on.
    QVERIFY(f.Calls().isEmpty());
    QCOMPARE(Controller().NextPageClass, PageClass<TfmSelectClientType>());
}

// The format version, with the warning for firmware that may not know format 1.2.
class TestFFDPage : public QObject
{
    Q_OBJECT

private slots:
    void showsTheRegistersFormat();
    void firmwareWarning_data();
    void firmwareWarning();
    void emulatedFirmwareWarnsOnlyWhereItIsOld_data();
    void emulatedFirmwareWarnsOnlyWhereItIsOld();
};

void TestFFDPage::showsTheRegistersFormat()
{
    TRegisterFixture f;
    TfmFFD page;
    page.FormShow();
    auto *list = page.findChild<QComboBox *>(QStringLiteral("cbbFFD"));
    // The list holds two formats, and the default register's format 1.2 is selected.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), "ФФД 1.2");
}

void TestFFDPage::firmwareWarning_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<int>("ffd");
    // Only B.1 with index 1 chosen warns; the C and D firmware rows do not, and index 0 on B.1
    // stores 2 without asking.
    QTest::newRow("C.4 knows 1.2") << "C.4" << 1 << false << false << 4;
    QTest::newRow("D firmware") << "D.7" << 1 << false << false << 4;
    QTest::newRow("B.1, 1.2, cancelled") << "B.1" << 1 << false << true << 0;
    QTest::newRow("B.1, 1.2, confirmed") << "B.1" << 1 << true << true << 4;
    QTest::newRow("B.1, 1.05") << "B.1" << 0 << false << false << 2;
}

void TestFFDPage::firmwareWarning()
{
    QFETCH(QString, firmware);
    QFETCH(int, item);
    QFETCH(bool, answer);
    QFETCH(bool, warned);
    QFETCH(int, ffd);
    TRegisterFixture f;
    Emulator().DefaultRegister()->SetSoftVersion(firmware);
    f.Boxes.ConfirmAnswer = answer;
    TfmFFD page;
    page.findChild<QComboBox *>(QStringLiteral("cbbFFD"))->setCurrentIndex(item);
    // Cleared so the last comparison shows whether Next itself set the next page.
    Controller().NextPageClass = nullptr;
    try {
        page.Next();
    } catch (const EAbort &) {
        QVERIFY(warned && !answer);
    }
    QCOMPARE(f.Boxes.Warnings.size(), warned ? 1 : 0);
    // A refusal leaves FFD at the fixture's 0 and sets no next page.
    QCOMPARE(Controller().RegParams.FFD, ffd);
    QCOMPARE(Controller().NextPageClass == PageClass<TfmOFDParams>(), ffd != 0);
}

void TestFFDPage::emulatedFirmwareWarnsOnlyWhereItIsOld_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("warned");
    QTest::newRow("the programs' model") << "fs-net" << false;
    QTest::newRow("the older model") << "fs-old" << true;
}

// Each emulated model's own firmware, format 1.2 chosen: the one that handles it draws no warning.
void TestFFDPage::emulatedFirmwareWarnsOnlyWhereItIsOld()
{
    QFETCH(QString, model);
    QFETCH(bool, warned);
    TRegisterFixture f;
    // The model's profile replaces the fixture's reset; the warning is confirmed, so both rows
    // store 4.
    Emulator().Reset(ModelProfile(model));
    f.Boxes.ConfirmAnswer = true;
    TfmFFD page;
    page.findChild<QComboBox *>(QStringLiteral("cbbFFD"))->setCurrentIndex(1);
    page.Next();
    QCOMPARE(f.Boxes.Warnings.size(), warned ? 1 : 0);
    QCOMPARE(Controller().RegParams.FFD, 4);
}

REGISTER_TEST(TestEnterSerialPage)
REGISTER_TEST(TestFFDPage)
#include "tst_fmuEnterSerial.moc"
