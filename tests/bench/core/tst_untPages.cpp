#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "FixturePages.h"
#include "PageNotifier.h"
#include "TestRegistry.h"
#include "fmuTabbedPage.h"

#include <QDialog>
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
    void notifierTellsStartAndStop();
    void silentAbortShowsNothingOtherErrorsAfterButtonsAreBack();
    void pageByClassFindsTheFirstOfTheClassOrDerived();
    void listFreesEveryPageAndCanBeRefilled();
    void tabChangeLeavesTheOldPageBeforeShowingTheNew();

private:
    TFakeMessageBoxes *FBoxes = nullptr;
};

void TestPages::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    FBoxes = new TFakeMessageBoxes;
}

void TestPages::cleanup()
{
    delete FBoxes;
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
    TBaseForm form(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *disabled = new QPushButton(QStringLiteral("Выкл"), &dialog);
    disabled->setEnabled(false);
    form.EnableButtons(false);
    QVERIFY(!ok->isEnabled());
    form.EnableButtons(true);
    QVERIFY(ok->isEnabled());
    QVERIFY(!disabled->isEnabled());
}

void TestPages::focusReturnsToTheRememberedButton()
{
    TFixturePage page;
    page.show();
    page.activateWindow();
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
    QVERIFY(page.edtText->hasFocus());
}

void TestPages::notifierTellsStartAndStop()
{
    QList<TChangeType> seen;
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
    Emulator().Script().QueueResults(TTarvinMethod::PrintString, {{80, {}}});
    page.btnRunClick();
    QVERIFY(FBoxes->Errors.isEmpty());
    QCOMPARE(page.edtText->text(), QStringLiteral("design"));  // the page stays as it was
    QVERIFY(page.btnRun->isEnabled());

    bool buttonsBackWhenShown = false;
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
    Emulator().Script().FailMethod(TTarvinMethod::PrintString, {OleStatus::E_FAIL, QStringLiteral("Сбой")}, 1);
    page.btnRunClick();
    QCOMPARE(watch.Errors, QStringList({"Сбой"}));
    QVERIFY(buttonsBackWhenShown);
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Write),
             QStringList({"c1 set StringForPrinting := \"design\"", "c1 set StringForPrinting := \"design\""}));
}

void TestPages::pageByClassFindsTheFirstOfTheClassOrDerived()
{
    TPages pages;
    auto *derived = new TDerivedFixturePage;
    auto *plain = new TFixturePage;
    auto *second = new TDerivedFixturePage;
    for (TPage *page : std::initializer_list<TPage *>{derived, plain, second})
        page->SetOwner(&pages);
    QCOMPARE(pages.PageByClass<TFixturePage>(), derived);
    QCOMPARE(pages.PageByClass<TDerivedFixturePage>(), derived);
    QCOMPARE(pages.PageByClass<TfmTabbedPage>(), nullptr);
    QCOMPARE(plain->Index(), 1);
}

void TestPages::listFreesEveryPageAndCanBeRefilled()
{
    QPointer<TPage> child;
    {
        TPages pages;
        auto *group = new TfmTabbedPage;
        group->SetOwner(&pages);
        child = new TFixturePage;
        child->SetOwner(&pages);
        group->AddTabItem(child);
        auto *loose = new TFixturePage;
        loose->SetOwner(&pages);
        QCOMPARE(pages.Count(), 3);
        delete loose;
        QCOMPARE(pages.Count(), 2);
    }
    QVERIFY(child.isNull());  // freed with its group page

    TPages pages;
    auto *page = new TFixturePage;
    page->SetOwner(&pages);
    page->SetOwner(nullptr);
    QCOMPARE(pages.Count(), 0);
    page->SetOwner(&pages);
    QCOMPARE(pages.Count(), 1);
}

void TestPages::tabChangeLeavesTheOldPageBeforeShowingTheNew()
{
    TfmTabbedPage group;
    auto *first = new TFixturePage;
    auto *second = new TDerivedFixturePage;
    QStringList log;
    first->Log = second->Log = &log;
    group.AddTabItem(first);
    group.AddTabItem(second);
    QCOMPARE(group.PageControl()->tabText(1), QStringLiteral("Проба 2"));
    QVERIFY(log.isEmpty());  // adding tabs shows nothing yet

    group.PageControl()->setCurrentIndex(1);
    group.UpdateObject();
    QCOMPARE(log, QStringList({"UpdateObject Проба", "UpdatePage Проба 2", "UpdateObject Проба 2"}));
}

REGISTER_TEST(TestPages)
#include "tst_untPages.moc"
