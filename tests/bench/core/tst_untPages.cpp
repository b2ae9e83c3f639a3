/*
 * Tests the page framework on fixture pages and the emulated device. EnableButtons(false) and
 * EnableButtons(true) bracket each operation. A page turns every button back on, a dialog form
 * only those it turned off, and focus returns to the remembered button. Running a page operation
 * tells PageNotifier it started and stopped; an EAbort shows nothing, and other errors are shown
 * after the buttons are back. TPages keeps the page list: pages join and leave through SetOwner,
 * and pending entries are made the first time a lookup or Items reaches them. TfmTabbedPage makes
 * a tab's page when the tab is first shown.
 */
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "FixturePages.h"
#include "PageNotifier.h"
#include "TestRegistry.h"
#include "fmuTabbedPage.h"

#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

// The page framework: switching buttons, the handler pattern, the page list and the group page.
class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageEnablesEveryButtonAfterAnOperation();
    void dialogReenablesOnlyWhatItSwitchedOff();
    void focusReturnsToTheRememberedButton();
    void focusReturnsWithTheButtonInView();
    void notifierTellsStartAndStop();
    void silentAbortShowsNothingOtherErrorsAfterButtonsAreBack();
    void pageByClassFindsTheFirstOfTheClassOrDerived();
    void pendingPageIsMadeWhenFirstAskedFor();
    void listFreesEveryPageAndCanBeRefilled();
    void tabChangeLeavesTheOldPageBeforeShowingTheNew();

private:
    TFakeMessageBoxes *FBoxes = nullptr;
};

void TestPages::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    // A new fake per test; the tests read the errors it collected instead of showing message
    // boxes.
    FBoxes = new TFakeMessageBoxes;
}

void TestPages::cleanup()
{
    delete FBoxes;
    // Page operations go through the driver, so it is freed to keep each test's calls numbered
    // from c1.
    FreeDriver();
}

void TestPages::pageEnablesEveryButtonAfterAnOperation()
{
    TFixturePage page;
    page.btnOther->setEnabled(false);
    page.EnableButtons(false);
    QVERIFY(!page.btnRun->isEnabled());
    QVERIFY(!page.btnOther->isEnabled());
    page.EnableButtons(true);
    QVERIFY(page.btnRun->isEnabled());
    QVERIFY(page.btnOther->isEnabled());  // a page turns on even what it had turned off itself
}

void TestPages::dialogReenablesOnlyWhatItSwitchedOff()
{
    QDialog dialog;
    // TBaseForm works on the buttons of the dialog it is given, including ones made after the
    // form.
    TBaseForm form(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *disabled = new QPushButton(QStringLiteral("Выкл"), &dialog);
    disabled->setEnabled(false);
    form.EnableButtons(false);
    QVERIFY(!ok->isEnabled());
    form.EnableButtons(true);
    QVERIFY(ok->isEnabled());
    // The dialog remembers which buttons it switched off, so one already off before the operation
    // stays off.
    QVERIFY(!disabled->isEnabled());
}

void TestPages::focusReturnsToTheRememberedButton()
{
    TFixturePage page;
    page.show();
    page.activateWindow();
    // Focus only moves inside an active window, so the test waits for the window to become active
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.btnOther->setFocus();
    page.EnableButtons(false);
    page.EnableButtons(true);
    QVERIFY(page.btnOther->hasFocus());
    // Nothing focused at the next operation: the button of the earlier one gets the focus back.
    page.edtText->setFocus();
    page.EnableButtons(false);
    page.EnableButtons(true);
    QVERIFY(page.btnOther->hasFocus());
    // A hidden button cannot take it.
    page.edtText->setFocus();
    page.btnOther->hide();
    page.EnableButtons(false);
    page.EnableButtons(true);
    // With the remembered button hidden, focus stays where it was instead of moving.
    QVERIFY(page.edtText->hasFocus());
}

// A page scrolls in its tab: the user scrolled away from the button while its operation ran, and the
// focus it gets back brings it into view again, where a key pressed next is seen to go.
void TestPages::focusReturnsWithTheButtonInView()
{
    QScrollArea sheet;
    sheet.setWidgetResizable(true);
    auto *page = new TFixturePage;
    // Far below the other controls.
    qobject_cast<QVBoxLayout *>(page->layout())->insertSpacing(3, 40 * sheet.fontMetrics().height());
    sheet.setWidget(page);
    sheet.resize(30 * sheet.fontMetrics().averageCharWidth(), 8 * sheet.fontMetrics().height());
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QScrollBar *bar = sheet.verticalScrollBar();
    // The sheet must actually scroll, or the view check at the end would pass for nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    page->btnOther->setFocus();
    page->EnableButtons(false);
    // Scrolled back to the top while the buttons are off, so the button is out of view when they
    // come back on.
    bar->setValue(0);
    page->EnableButtons(true);
    QVERIFY(page->btnOther->hasFocus());
    // The button's rectangle in viewport coordinates, to be checked against what the sheet shows.
    const QRect place(page->btnOther->mapTo(sheet.viewport(), QPoint(0, 0)), page->btnOther->size());
    QVERIFY2(sheet.viewport()->rect().contains(place), qPrintable(QStringLiteral("the button at %1,%2 in a view %3 high")
                                                                      .arg(place.x()).arg(place.y()).arg(sheet.viewport()->height())));
}

void TestPages::notifierTellsStartAndStop()
{
    QList<TChangeType> seen;
    // PageNotifier is one object for the whole process and the lambda holds a reference to seen,
    // so it is disconnected before the test ends.
    const auto connection = QObject::connect(&PageNotifier(), &TPageNotifier::Changed,
                                             [&](TChangeType type) { seen << type; });
    TFixturePage page;
    page.btnRunClick();
    QObject::disconnect(connection);
    QCOMPARE(seen, QList<TChangeType>({TChangeType::ctStart, TChangeType::ctStop}));
}

void TestPages::silentAbortShowsNothingOtherErrorsAfterButtonsAreBack()
{
    TFixturePage page;
    // Result 80 is one that TDriver::Check turns into EAbort, so the operation stops silently.
    Emulator().Script().QueueResults(TTarvinMethod::PrintString, {{80, {}}});
    page.btnRunClick();
    QVERIFY(FBoxes->Errors.isEmpty());
    // Only the operation's own steps ran; the page was not reloaded or changed afterwards.
    QCOMPARE(page.edtText->text(), QStringLiteral("design"));  // the page stays as it was
    QVERIFY(page.btnRun->isEnabled());

    bool buttonsBackWhenShown = false;
    // Records whether the page's buttons were already on at the moment the error is shown.
    struct TWatch : TFakeMessageBoxes
    {
        std::function<void()> OnError;
        void ShowError(QWidget *parent, const QString &text) override
        {
            OnError();
            TFakeMessageBoxes::ShowError(parent, text);
        }
    } watch;
    watch.OnError = [&] { buttonsBackWhenShown = page.btnRun->isEnabled(); };
    // The emulator fails one PrintString with E_FAIL, which reaches the user as its text.
    Emulator().Script().FailMethod(TTarvinMethod::PrintString, {OleStatus::E_FAIL, QStringLiteral("Сбой")}, 1);
    page.btnRunClick();
    QCOMPARE(watch.Errors, QStringList({"Сбой"}));
    QVERIFY(buttonsBackWhenShown);
    // Both runs set the print string before PrintString failed, and both went to control c1, so no
    // new driver was made between them.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Write),
             QStringList({"c1 set StringForPrinting := \"design\"", "c1 set StringForPrinting := \"design\""}));
}

void TestPages::pageByClassFindsTheFirstOfTheClassOrDerived()
{
    TPages pages;
    auto *derived = new TDerivedFixturePage;
    auto *plain = new TFixturePage;
    auto *second = new TDerivedFixturePage;
    // Order in the list is derived, plain, second, which the lookups below depend on.
    for (TPage *page : std::initializer_list<TPage *>{derived, plain, second})
        page->SetOwner(&pages);
    // A derived page matches a lookup for its base class, so the first entry wins over plain.
    QCOMPARE(pages.PageByClass<TFixturePage>(), derived);
    QCOMPARE(pages.PageByClass<TDerivedFixturePage>(), derived);
    QCOMPARE(pages.PageByClass<TfmTabbedPage>(), nullptr);
    // Index is the position in the owner's list, in the order pages were given their owner.
    QCOMPARE(plain->Index(), 1);
}

// A page listed before it is made takes its place in the order: found by its class, it is made then,
// once, and told to its owner.
void TestPages::pendingPageIsMadeWhenFirstAskedFor()
{
    TPages pages;
    QStringList made;
    pages.SetOnMade([&](TPage *page) { made << page->objectName() + QStringLiteral(" listed at %1").arg(page->Index()); });
    auto *plain = new TFixturePage;
    plain->SetOwner(&pages);
    int makes = 0;
    // Each call gives a factory that counts how often it ran and names the page it makes.
    const auto maker = [&makes](const char *name) {
        return [&makes, name] {
            ++makes;
            auto *page = new TDerivedFixturePage;
            page->setObjectName(QLatin1String(name));
            return static_cast<TPage *>(page);
        };
    };
    pages.InsertPending(&TDerivedFixturePage::staticMetaObject, maker("first"));
    // Pending entries take list positions 1 and 2 at once, but nothing is made yet.
    pages.InsertPending(&TDerivedFixturePage::staticMetaObject, maker("second"));
    QCOMPARE(pages.Count(), 3);
    QCOMPARE(pages.Made(1), nullptr);

    // The search stops at plain at position 0 before reaching a pending entry, so nothing is made.
    QCOMPARE(pages.PageByClass<TFixturePage>(), plain);  // a page made earlier in the list wins
    QCOMPARE(makes, 0);
    TDerivedFixturePage *first = pages.PageByClass<TDerivedFixturePage>();
    QVERIFY(first);
    QCOMPARE(first->objectName(), QStringLiteral("first"));
    // A second lookup returns the page already made; the count stays at 1.
    QCOMPARE(pages.PageByClass<TDerivedFixturePage>(), first);
    QCOMPARE(makes, 1);
    QCOMPARE(made, QStringList({"first listed at 1"}));
    // Made only reports and never makes; Items(2) below makes the second page.
    QCOMPARE(pages.Made(2), nullptr);
    QCOMPARE(pages.Items(2)->objectName(), QStringLiteral("second"));
    QCOMPARE(makes, 2);
    delete first;
    // Deleting a page takes it out of the list, so second moves from position 2 to 1.
    QCOMPARE(pages.Count(), 2);
    QCOMPARE(pages.Items(1)->objectName(), QStringLiteral("second"));
}

void TestPages::listFreesEveryPageAndCanBeRefilled()
{
    QPointer<TPage> child;
    {
        TPages pages;
        auto *group = new TfmTabbedPage;
        group->SetOwner(&pages);
        group->AddTabItem({"Проба", "fmFixture", PageClass<TFixturePage>()});
        group->AddTabItem({"Проба 2", "fmDerivedFixture", PageClass<TDerivedFixturePage>()});
        // The group's page for a tab is list entry 1 + tab, because the group itself is entry 0.
        group->SetPageSource([&pages](int tab) { return pages.Items(1 + tab); });
        for (int tab = 0; tab < 2; ++tab)
            pages.InsertPending(&TFixturePage::staticMetaObject, [group, tab] { return group->MakePage(tab); });
        child = group->Page(0);  // made through the list, so the list holds it
        QCOMPARE(pages.Made(1), child.data());
        auto *loose = new TFixturePage;
        loose->SetOwner(&pages);
        // Group, two pending entries, and loose make four.
        QCOMPARE(pages.Count(), 4);
        delete loose;
        QCOMPARE(pages.Count(), 3);
    }
    QVERIFY(child.isNull());  // freed with its group page; the tab never shown was never made

    TPages pages;
    auto *page = new TFixturePage;
    page->SetOwner(&pages);
    // SetOwner(nullptr) takes the page out; giving it the owner again lists it once, not twice.
    page->SetOwner(nullptr);
    QCOMPARE(pages.Count(), 0);
    page->SetOwner(&pages);
    QCOMPARE(pages.Count(), 1);
}

void TestPages::tabChangeLeavesTheOldPageBeforeShowingTheNew()
{
    TfmTabbedPage group;
    group.AddTabItem({"Проба", "fmFixture", PageClass<TFixturePage>()});
    group.AddTabItem({"Проба 2", "fmDerivedFixture", PageClass<TDerivedFixturePage>()});
    QCOMPARE(group.PageControl()->tabText(1), QStringLiteral("Проба 2"));
    QCOMPARE(group.PageAt(0), nullptr);  // the tabs are there, their pages are not
    QCOMPARE(group.PageAt(1), nullptr);

    QStringList log;
    // The first tab's page is made here, and its log collects what happens to it from now on.
    qobject_cast<TFixturePage *>(group.Page(0))->Log = &log;
    // Changing tab makes the second page; the old one gets UpdateObject before the new page
    // refreshes.
    group.PageControl()->setCurrentIndex(1);
    // The new tab's page is made as it shows: its own log has only its refresh.
    auto *second = qobject_cast<TFixturePage *>(group.PageAt(1));
    QVERIFY(second);
    QCOMPARE(second->windowTitle(), QStringLiteral("Проба 2"));
    QCOMPARE(log, QStringList({"UpdateObject Проба"}));
    QCOMPARE(second->Calls, QStringList({"UpdatePage Проба 2"}));
    // The group's UpdateObject reaches the page of the current tab, after that page's own refresh.
    group.UpdateObject();
    QCOMPARE(second->Calls, QStringList({"UpdatePage Проба 2", "UpdateObject Проба 2"}));
}

REGISTER_TEST(TestPages)
#include "tst_untPages.moc"
