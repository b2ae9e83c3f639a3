/*
 * Tests the status check page of the wizard on an emulated fiscal register. TStatusFixture pins
 * the computer's clock at Noon, switches to the Russian locale, makes the register fiscal and
 * creates the global driver; its destructor restores each of these. Tests set the register's state
 * (shift or receipt open, unsent archive documents, clock offset) before building the page, then
 * call FormShow. They check the label texts and colours, the buttons, the fake window's Next state
 * and the driver calls the emulator recorded. The last test uses the before-closing page and
 * checks where Next leads.
 */
#include "Clock.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "TestRegistry.h"
#include "WizardTestFiles.h"
#include "fmuBeforeCloseFN.h"
#include "fmuCheckStatus.h"
#include "wizard/untDriver.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {

// Fixed so that lblTimePC always reads "01.06.2026 12:00:00".
const QDateTime Noon(QDate(2026, 6, 1), QTime(12, 0));

// A registered register on the emulator, the computer's clock at noon.
struct TStatusFixture
{
    TStatusFixture()
    {
        SetNowFunction([] { return Noon; });
        // Dates are formatted in the default locale. The destructor returns it to C so that later
        // tests are unaffected.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        Emulator().Reset();
        RegisterEmulatedTarvin();
        MakeRegisterFiscal(*Emulator().DefaultRegister());
        CreateGlobalDriver();
    }
    ~TStatusFixture()
    {
        FreeGlobalDriver();
        SetNowFunction({});
        QLocale::setDefault(QLocale::c());
    }

    TRegisterState &State() { return Emulator().DefaultRegister()->State(); }
    // Documents the operator has not confirmed yet.
    void Unsent(int count)
    {
        for (int i = 0; i < count; ++i) {
            TArchivedDocument document;
            // Numbers continue from the archive's size, so repeated calls give 1, 2, 3 and so on.
            // Each document appended here counts as one message waiting for the operator.
            document.Number = int(State().Archive.size()) + 1;
            document.Type = 3;
            document.DateTime = Noon;
            State().Archive.append(document);
        }
    }

    TFakeWizardWindow Window;
    TFakeMessageBoxes Boxes;
};

QColor Color(QLabel *label)
{
    // The colour the label draws its text in.
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// The status check before a registration, a re-registration or the archive's closing.
class TestCheckStatusPage : public QObject
{
    Q_OBJECT

private slots:
    void status_data();
    void status();
    void clockDifference_data();
    void clockDifference();
    void closingTheShiftCancelsAnOpenDocumentFirst();
    void failedCheckHoldsNextButKeepsRefresh();
    void skipAndNext();
};

void TestCheckStatusPage::status_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("waiting");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("closeSession");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("skip");
    const QString open = QStringLiteral("Внимание! Смена не закрыта.\nПродолжение невозможно");
    // mode 4 leaves the shift closed. Any other mode opens it, and 8 also opens a receipt. Only a
    // closed shift with nothing waiting enables Next, in black. Waiting documents with the shift
    // closed enable refresh and show skip. An open shift enables closing it instead.
    QTest::newRow("closed, all sent") << 4 << 0
        << "Смена закрыта. Все сообщения отправлены в ОФД.\nНажмите \"Далее\" для продолжения"
        << false << true << false << false << false;
    QTest::newRow("closed, 2 waiting") << 4 << 2
        << "Внимание! Есть неотправленные сообщения для ОФД (2 шт.)\nПродолжение невозможно"
        << true << false << false << true << true;
    QTest::newRow("shift open, all sent") << 2 << 0 << open << true << false << true << false << false;
    QTest::newRow("shift open, 2 waiting") << 2 << 2 << open << true << false << true << true << false;
    QTest::newRow("document open") << 8 << 0 << open << true << false << true << false << false;
}

void TestCheckStatusPage::status()
{
    QFETCH(int, mode);
    QFETCH(int, waiting);
    QFETCH(QString, text);
    QFETCH(bool, red);
    QFETCH(bool, next);
    QFETCH(bool, closeSession);
    QFETCH(bool, refresh);
    QFETCH(bool, skip);
    TStatusFixture f;
    f.State().SessionOpen = mode != 4;
    Emulator().DefaultRegister()->Receipt().Open = mode == 8;
    f.Unsent(waiting);
    TFmCheckStatusBeforeRegistration page;
    // show() is needed because isVisible() on btnSkip is false while its window is hidden.
    page.show();
    page.FormShow();
    auto *status = Find<QLabel>(&page, "lblOFDStatus");
    QCOMPARE(status->text(), text);
    QCOMPARE(Color(status), red ? QColor(Qt::red) : QColor(Qt::black));
    QCOMPARE(f.Window.NextEnabled, next);
    QCOMPARE(Find<QPushButton>(&page, "btnCloseSession")->isEnabled(), closeSession);
    QCOMPARE(Find<QPushButton>(&page, "btnUpdataState")->isEnabled(), refresh);
    QCOMPARE(Find<QPushButton>(&page, "btnSkip")->isVisible(), skip);
    // While documents wait the driver stays connected to send them.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last() == "c1 call Disconnect = 0", waiting == 0);
}

void TestCheckStatusPage::clockDifference_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("equal") << 0 << "время совпадает";
    // A negative offset shows no sign. Minutes appear only when there is at least one, so 75 s
    // reads "1 мин. 15 сек." and 15 s reads " 15 сек." with a leading blank.
    QTest::newRow("15 s behind") << -15 << " 15 сек.";
    QTest::newRow("75 s ahead") << 75 << "1 мин. 15 сек.";
    QTest::newRow("61 s behind") << -61 << "1 мин. 1 сек.";
}

void TestCheckStatusPage::clockDifference()
{
    QFETCH(int, offset);
    QFETCH(QString, text);
    TStatusFixture f;
    // The register keeps its offset in ms.
    f.State().ClockOffsetMs = offset * 1000;
    TFmCheckStatusBeforeRegistration page;
    page.FormShow();
    auto *difference = Find<QLabel>(&page, "lblTimeDiff");
    QCOMPARE(difference->text(), text);
    QCOMPARE(Color(difference), offset == 0 ? QColor(Qt::darkGreen) : QColor(Qt::red));
    QCOMPARE(Find<QLabel>(&page, "lblTimePC")->text(), "01.06.2026 12:00:00");
}

void TestCheckStatusPage::closingTheShiftCancelsAnOpenDocumentFirst()
{
    TStatusFixture f;
    f.State().SessionOpen = true;
    Emulator().DefaultRegister()->Receipt().Open = true;
    TFmCheckStatusBeforeRegistration page;
    page.FormShow();
    // Cleared so that the list below holds only the calls made by the click.
    Emulator().Recorder().Clear();
    Find<QPushButton>(&page, "btnCloseSession")->click();
    QVERIFY(f.Boxes.Errors.isEmpty());
    const QStringList calls = Emulator().Recorder().Lines(TCallRecorder::TKind::Call);
    // The open receipt is cancelled before the shift's report. Each print is waited for, and the
    // status is read again after disconnecting.
    QCOMPARE(calls.mid(0, 7), QStringList({"c1 call GetECRStatus = 0", "c1 call SysAdminCancelCheck = 0",
                                           "c1 call WaitForPrinting = 0", "c1 call PrintReportWithCleaning = 0",
                                           "c1 call WaitForPrinting = 0", "c1 call Disconnect = 0",
                                           "c1 call GetECRStatus = 0"}));
    // The shift's closing report now waits for the operator; the driver sends it as the check looks.
    QCOMPARE(Find<QLabel>(&page, "lblOFDStatus")->text(),
             "Внимание! Есть неотправленные сообщения для ОФД (1 шт.)\nПродолжение невозможно");
    QVERIFY(!f.Window.NextEnabled);
    // Refreshing runs the check again and now finds nothing waiting, so Next is released.
    Find<QPushButton>(&page, "btnUpdataState")->click();
    QVERIFY(f.Window.NextEnabled);
}

void TestCheckStatusPage::failedCheckHoldsNextButKeepsRefresh()
{
    TStatusFixture f;
    // Only one failing result is queued, so the status read on refresh succeeds.
    Emulator().Script().QueueResults(TTarvinMethod::GetECRStatus, {{-1, {}}});
    TFmCheckStatusBeforeRegistration page;
    // The failed read is expected to reach the caller as an exception, with Next held, refresh
    // enabled and the driver disconnected.
    QVERIFY_THROWS_EXCEPTION(Exception, page.FormShow());
    QVERIFY(!f.Window.NextEnabled);
    QVERIFY(Find<QPushButton>(&page, "btnUpdataState")->isEnabled());
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), "c1 call Disconnect = 0");
    Find<QPushButton>(&page, "btnUpdataState")->click();
    QVERIFY(f.Window.NextEnabled);
    // No error box is expected, neither from the failure nor from the refresh.
    QCOMPARE(f.Boxes.Errors, QStringList());
}

void TestCheckStatusPage::skipAndNext()
{
    TStatusFixture f;
    f.Unsent(1);
    TFmCheckStatusBeforeCloseFN page;
    page.show();
    page.FormShow();
    // With one document waiting, skip enables Next and calls the window's Next once.
    Find<QPushButton>(&page, "btnSkip")->click();
    QVERIFY(f.Window.NextEnabled);
    QCOMPARE(f.Window.NextCalls, 1);
    // Next on the before-closing page chooses TfmBeforeCloseFN and leaves the driver disconnected.
    page.Next();
    QCOMPARE(Controller().NextPageClass, PageClass<TfmBeforeCloseFN>());
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).last(), "c1 call Disconnect = 0");
}

REGISTER_TEST(TestCheckStatusPage)
#include "tst_fmuCheckStatus.moc"
