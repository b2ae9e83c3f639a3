/*
 * Exercises the bench's main window against an emulated device: its group list and its pages,
 * which are made only when first needed, what it stores to and restores from the bench settings
 * file, the info panel after a driver call, the driver lock during a loop, the caption, the
 * password field and the menus. Pages() numbers each group's page followed by its tabs, in list
 * order. With FixtureGroups, index 0 is the first group's page, 1 and 2 are its tabs, 3 is the
 * second group's page, 4 to 6 are its tabs and 7 is the third group's page. init gives every case
 * a freshly reset emulator, a new message-box recorder and an empty settings file, so each window
 * is a first start unless the case writes settings beforehand. A block that destroys one window
 * before the next is made is how a case checks what one run leaves for the next.
 */
#include "Clock.h"
#include "ComPort.h"
#include "Emulator.h"
#include "EnglishMode.h"
#include "FakeMessageBoxes.h"
#include "FixturePages.h"
#include "LangUtils.h"
#include "ModalDialogs.h"
#include "TempDataHome.h"
#include "TestRegistry.h"
#include "bench/core/fmuMain.h"
#include "fmuTabbedPage.h"
#include "gnugettext.h"
#include "untUtil.h"
#include "untVInfo.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Captions are marked with N_ for translation, and their order is the list's order; the English
// case expects the first to come out as Status.
constexpr TResText GroupCaptions[] = {N_("Состояние"), N_("ФН сервис"), N_("ФН чеки (ФФД 1.05-1.2)"),
                                     N_("Чеки (ФФД 1.0)"), N_("Отчеты"), N_("Печать текста"), N_("Печать графики"),
                                     N_("Параметры устройства"), N_("Сервис"), N_("БД чеков"), N_("Прочее")};

// The bench's twelve groups; the first two hold fixture pages.
QList<TPageGroup> FixtureGroups()
{
    QList<TPageGroup> groups;
    for (TResText caption : GroupCaptions)
        groups.append(TPageGroup(caption));
    // The twelfth group is named through TGroupName rather than a translatable text, so it reads
    // Kasvel in either language.
    groups.append(TPageGroup(TGroupName{"Kasvel"}));
    // Group 0 gets two tabs and group 1 gets three: the same two classes again, plus a
    // TFixturePage named fmThird. One page class therefore sits in two groups, and the stored keys
    // must tell the copies apart. 12 group pages plus these 5 tabs give a Count of 17.
    const TPageEntry fixture{"Проба", "fmFixture", PageClass<TFixturePage>()};
    const TPageEntry derived{"Проба 2", "fmDerivedFixture", PageClass<TDerivedFixturePage>()};
    groups[0].Pages = {fixture, derived};
    groups[1].Pages = {fixture, derived, {"Проба", "fmThird", PageClass<TFixturePage>()}};
    return groups;
}

// The fixture groups with a page that runs a loop in the third group.
QList<TPageGroup> LoopGroups()
{
    QList<TPageGroup> groups = FixtureGroups();
    // The loop's group is group 2, so its page is Items(7) and the loop page is Items(8).
    groups[2].Pages = {{"Цикл", "fmLoop", PageClass<TLoopFixturePage>()}};
    return groups;
}

QStringList ListLines(const TfmMain &window)
{
    const auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

int ShownGroup(const TfmMain &window)
{
    // Row n of ListBox is group n, so the current row is the shown group.
    return window.findChild<QListWidget *>(QStringLiteral("ListBox"))->currentRow();
}

QString Field(const TfmMain &window, const char *name)
{
    // The name must belong to an edit under the window, because the result of findChild is used
    // without a check.
    return window.findChild<QLineEdit *>(QLatin1String(name))->text();
}

} // namespace

// The main window: groups, start-up state, the info panel, the caption, the password field.
class TestFmMain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartShowsTheFirstGroupAtDesignSize();
    void firstStartFitsTheShownPageAndTheGroupNames();
    void pagesAreMadeWhenFirstShownWithTheirStoredValues();
    void pageByClassMakesAPageWithItsStoredValues();
    void groupListFollowsTheKeyboard();
    void tabGoesFromTheListThroughThePageToTheInfoPanel();
    void storedGroupAndTab_data();
    void storedGroupAndTab();
    void windowComesBackAsItWasLeft();
    void windowStoredOffScreenComesBackOnScreen();
    void maximizedWindowComesBackAtItsNormalPlace();
    void infoPanelShowsABusyResult();
    void queuedClickDoesNotReenterAHandler();
    void aLoopHoldsTheDriverFromEverythingElse();
    void closingDuringALoopStopsItAndClosesOnceItReturned();
    void captionShowsTheConnection_data();
    void captionShowsTheConnection();
    void passwordPasteIsChecked_data();
    void passwordPasteIsChecked();
    void passwordIsNeverStored();
    void propertiesDialog_data();
    void propertiesDialog();
    void englishShowsTranslatedGroupCaptions();
    void languageMenuStoresTheChoiceAndAsksForARestart();
    void driverCreationFailureStillOpensTheWindow();
    void aboutBoxShowsThePictureAndTheProgramVersion();

private:
    QTemporaryDir FDir;
    TTempDataHome FDataHome;  // locale.ini of the language menu goes here
    TFakeMessageBoxes *FBoxes = nullptr;
};

void TestFmMain::init()
{
    // Resetting the emulator keeps queued results, scripts and the recorder from carrying over
    // from the previous case.
    Emulator().Reset();
    RegisterEmulatedTarvin();
    FBoxes = new TFakeMessageBoxes;
    // Removing the file before pointing the bench at it makes every case a first start, with no
    // stored group, tab, geometry or page value.
    QFile::remove(FDir.filePath(QStringLiteral("settings.ini")));
    SetBenchSettingsFile(FDir.filePath(QStringLiteral("settings.ini")));
    ResetLanguageCache();
}

void TestFmMain::cleanup()
{
    delete FBoxes;
    FreeDriver();
    // The tick function of infoPanelShowsABusyResult refers to a local of that case, so it is
    // cleared here and no later case calls it.
    SetTickFunction({});
}

void TestFmMain::firstStartShowsTheFirstGroupAtDesignSize()
{
    TfmMain window(FixtureGroups());
    QStringList expected;
    for (int i = 0; i < 11; ++i)
        expected << QStringLiteral("  %1. %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(GroupCaptions[i].Msgid());
    expected << QStringLiteral("  12. Kasvel");
    QCOMPARE(ListLines(window), expected);
    QCOMPARE(ShownGroup(window), 0);
    QCOMPARE(window.GetTabIndex(), 0);
    QCOMPARE(window.size(), QSize(745, 510));
    QCOMPARE(window.Pages().Count(), 12 + 5);
    // Only the page seen is made; the other tabs wait for their first show.
    QVERIFY(window.Pages().Made(1));
    // Index 2 is group 0's second tab and 4 to 6 are group 1's tabs; none of them has been shown.
    for (int index : {2, 4, 5, 6})
        QCOMPARE(window.Pages().Made(index), nullptr);
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestFmMain::firstStartFitsTheShownPageAndTheGroupNames()
{
    QList<TPageGroup> groups = FixtureGroups();
    // The offscreen screen is 800 wide: the first page fits on it, the one of the second group does not.
    const auto wide = [](QWidget *parent) -> TPage * {
        auto *page = new TFixturePage(parent);
        page->setMinimumWidth(560);
        return page;
    };
    const auto widerPage = [](QWidget *parent) -> TPage * {
        auto *page = new TFixturePage(parent);
        page->setMinimumWidth(1500);
        return page;
    };
    // Each group has one tab here, so index 1 is the wide page, 2 is the second group's page and 3
    // is the wider page.
    groups[0].Pages = {{"Широкая", "fmWide", {&TFixturePage::staticMetaObject, wide}}};
    groups[1].Pages = {{"Шире экрана", "fmWider", {&TFixturePage::staticMetaObject, widerPage}}};
    TfmMain window(groups);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
    // The longest caption must fit inside the list's viewport without being cut.
    const int longest = list->fontMetrics().horizontalAdvance(QStringLiteral("  03. ФН чеки (ФФД 1.05-1.2)"));
    QVERIFY2(list->viewport()->width() > longest, qPrintable(QString::number(list->viewport()->width())));
    // The first page is shown whole: its sheet does not scroll.
    TPage *first = window.Pages().Items(1);
    QTRY_VERIFY(first->width() >= 560);
    // A widget set into a QScrollArea is parented to its viewport, so the area is the page's
    // grandparent.
    const auto *firstSheet = qobject_cast<QScrollArea *>(first->parentWidget()->parentWidget());
    QVERIFY(!firstSheet->horizontalScrollBar()->isVisible());
    // Fitting the page widens the window only: the height stays at the design 510, and the width
    // never passes the screen's available width.
    QCOMPARE(window.height(), 510);
    QVERIFY(window.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    const int width = window.width();

    // Shown later, the wider page keeps its width and scrolls in its sheet; the window stays as it is.
    window.ShowPage(window.Pages().Items(2));
    TPage *wider = window.Pages().Items(3);
    // QTRY lets pending layout events run before the width is read.
    QTRY_VERIFY(wider->width() >= 1500);
    QCOMPARE(window.width(), width);
    QVERIFY(list->viewport()->width() > longest);
    auto *sheet = qobject_cast<QScrollArea *>(wider->parentWidget()->parentWidget());
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->horizontalScrollBar()->isVisible());
}

// The lines of the settings file that hold a page's values, as bytes.
QByteArrayList StoredLines(const QString &path, const QByteArray &page)
{
    QFile file(path);
    // A missing file gives no lines.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList lines;
    // Lines are matched by substring, so the key part passed in must be specific enough to hit
    // only that page's values.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.contains(page))
            lines << line;
    return lines;
}

void TestFmMain::pagesAreMadeWhenFirstShownWithTheirStoredValues()
{
    const QString path = FDir.filePath(QStringLiteral("settings.ini"));
    // Key part for the derived page of group 1, whose group page is named fmTabbedPage_1.
    const QByteArray neverShown("fmTabbedPage_1.PageControl..fmDerivedFixture.");
    {
        TfmMain window(FixtureGroups());
        // Row 1 and then tab 1 show group 1's second tab, made as Items(5). Tab 2 then makes
        // fmThird as Items(6), and the run ends there.
        window.findChild<QListWidget *>(QStringLiteral("ListBox"))->setCurrentRow(1);
        window.SetTab(1);
        auto *derived = qobject_cast<TFixturePage *>(window.Pages().Items(5));
        derived->edtText->setText(QStringLiteral("в тени, 100%"));
        derived->cbKind->setCurrentIndex(2);
        window.SetTab(2);
        qobject_cast<TFixturePage *>(window.Pages().Items(6))->edtText->setText(QStringLiteral("набрано"));
    }
    const QByteArrayList stored = StoredLines(path, neverShown);
    // One line each for edtText and cbKind.
    QCOMPARE(stored.size(), 2);
    {
        // The group and tab shown last come back; the tab beside it is never shown in this run.
        TfmMain window(FixtureGroups());
        // This run starts on group 1, tab 2, so only the third tab is made. Initialize followed by
        // UpdatePage is what a page shown at start receives.
        QCOMPARE(window.Pages().Made(5), nullptr);
        auto *third = qobject_cast<TFixturePage *>(window.Pages().Made(6));
        QVERIFY(third);
        QCOMPARE(third->edtText->text(), QStringLiteral("набрано"));
        QCOMPARE(third->Calls, QStringList({"Initialize Проба", "UpdatePage Проба"}));
    }
    // A page that is never made in a run leaves its stored values as they were, rather than
    // clearing them.
    QCOMPARE(StoredLines(path, neverShown), stored);

    // Shown in a later run, that page has what was typed two runs before.
    TfmMain window(FixtureGroups());
    // This window also starts on group 1, so tab 1 is that group's derived page.
    window.SetTab(1);
    auto *derived = qobject_cast<TFixturePage *>(window.Pages().Made(5));
    QVERIFY(derived);
    QCOMPARE(derived->edtText->text(), QStringLiteral("в тени, 100%"));
    QCOMPARE(derived->cbKind->currentIndex(), 2);
}

void TestFmMain::pageByClassMakesAPageWithItsStoredValues()
{
    {
        auto settings = OpenBenchSettings();
        // The keys follow the widget path from fmMain down to the field. fmTabbedPage without a
        // suffix is group 0, so these values belong to Items(2), not Items(5).
        settings->setValue(QStringLiteral("fmMain.pnlMain.Splitter.pnlSite.fmTabbedPage.PageControl..fmDerivedFixture.edtText"),
                           QStringLiteral("сохранено"));
        settings->setValue(QStringLiteral("fmMain.pnlMain.Splitter.pnlSite.fmTabbedPage.PageControl..fmDerivedFixture.cbKind"), 1);
    }
    TfmMain window(FixtureGroups());
    QCOMPARE(window.Pages().Made(2), nullptr);
    auto *page = window.Pages().PageByClass<TDerivedFixturePage>();
    QCOMPARE(page, window.Pages().Made(2));  // the first of its class in the list, made now
    QCOMPARE(page->edtText->text(), QStringLiteral("сохранено"));
    QCOMPARE(page->cbKind->currentIndex(), 1);
    // Made without being shown, the page is initialised but gets no UpdatePage, and the window's
    // tab does not move.
    QCOMPARE(page->Calls, QStringList({"Initialize Проба 2"}));
    QCOMPARE(window.Pages().Made(5), nullptr);  // the group beside keeps its own
    QCOMPARE(window.GetTabIndex(), 0);
}

void TestFmMain::groupListFollowsTheKeyboard()
{
    {
        TfmMain window(FixtureGroups());
        auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
        // Down moves the list row and the window follows it: row 1 shows group 1's page, Items(3),
        // and row 2 shows group 2's page, Items(7).
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(window.ShownPage(), window.Pages().Items(3));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(window.ShownPage(), window.Pages().Items(7));
    }
    // The group shown is the one the next start shows.
    QCOMPARE(OpenBenchSettings()->value(QStringLiteral("PageIndex")).toInt(), 2);
    TfmMain window(FixtureGroups());
    QCOMPARE(window.ShownPage(), window.Pages().Items(7));
}

// Tab goes from the group list to the shown group's tabs and page, then to the info panel and round
// again: no stop on the page's scroll area, and the panel's fields after the page, though every page is
// made after them.
void TestFmMain::tabGoesFromTheListThroughThePageToTheInfoPanel()
{
    TfmMain window(FixtureGroups());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
    // Presses Tab up to 14 times, starting from the list. Each stop is named by its object name,
    // or by its class name if it has none, and the loop ends early if focus leaves the
    // application.
    const auto round = [&] {
        list->setFocus();
        QStringList stops;
        for (int i = 0; i < 14 && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QWidget *focused = QApplication::focusWidget();
            stops << (focused->objectName().isEmpty() ? QString::fromLatin1(focused->metaObject()->className())
                                                      : focused->objectName());
        }
        return stops;
    };
    const QStringList infoPanel = {"edtResult", "edtInput", "edtOutput", "edtTime", "edtOperator", "edtPassword",
                                   "btnProperties", "btnClose", "ListBox"};
    // Five stops on the shown tab's bar and page, then nine in the panel ending back on ListBox:
    // 14 in all, one full round.
    QCOMPARE(round(), QStringList({"qt_tabwidget_tabbar", "edtText", "cbKind", "btnRun", "btnOther"}) + infoPanel);
    // A group shown later, its page made then, takes the same place.
    list->setCurrentRow(1);
    // Group 1's third tab is made here, after the panel's fields, yet it must take the same place
    // in the order.
    window.SetTab(2);
    // Lets the focus and show events queued by the switch run before Tab is pressed.
    QCoreApplication::processEvents();
    QCOMPARE(round(), QStringList({"qt_tabwidget_tabbar", "edtText", "cbKind", "btnRun", "btnOther"}) + infoPanel);
}

void TestFmMain::storedGroupAndTab_data()
{
    QTest::addColumn<QString>("pageIndex");
    QTest::addColumn<QString>("tabIndex");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("tab");

    QTest::newRow("second group, last tab") << "1" << "2" << 1 << 2;
    // The twelve groups are numbered 0 to 11, so 12 or a negative number falls back to group 0
    // while the stored tab is still used.
    QTest::newRow("group past the last") << "12" << "1" << 0 << 1;
    QTest::newRow("negative group") << "-1" << "1" << 0 << 1;
    // Group 1 has tabs 0 to 2, so a tab outside that range falls back to 0 while the group is
    // kept.
    QTest::newRow("tab past the group's tabs") << "1" << "3" << 1 << 0;
    QTest::newRow("negative tab") << "1" << "-1" << 1 << 0;
    QTest::newRow("not numbers") << "abc" << "x" << 0 << 0;
}

void TestFmMain::storedGroupAndTab()
{
    QFETCH(QString, pageIndex);
    QFETCH(QString, tabIndex);
    QFETCH(int, group);
    QFETCH(int, tab);
    {
        auto settings = OpenBenchSettings();
        // Both values are written as strings, so the window must parse them itself.
        settings->setValue(QStringLiteral("PageIndex"), pageIndex);
        settings->setValue(QStringLiteral("TabIndex"), tabIndex);
    }
    TfmMain window(FixtureGroups());
    QCOMPARE(ShownGroup(window), group);
    QCOMPARE(window.GetTabIndex(), tab);
    // Bad stored values are corrected without any error box.
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestFmMain::windowComesBackAsItWasLeft()
{
    {
        TfmMain window(FixtureGroups());
        window.findChild<QListWidget *>(QStringLiteral("ListBox"))->setCurrentRow(1);
        window.ShowPage(window.Pages().Items(3));  // the second group page follows the first group's two pages
        window.SetTab(2);
        window.resize(760, 540);  // with its frame, within the 800 x 600 screen
        window.move(20, 30);
        // Items(6) is fmThird, group 1's third tab, made by SetTab(2).
        auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(6));
        page->edtText->setText(QStringLiteral("сохранено"));
        page->cbKind->setCurrentIndex(2);
    }
    TfmMain window(FixtureGroups());
    QCOMPARE(ShownGroup(window), 1);
    QCOMPARE(window.ShownPage(), window.Pages().Items(3));
    QCOMPARE(window.GetTabIndex(), 2);
    QCOMPARE(window.size(), QSize(760, 540));
    QCOMPARE(window.pos(), QPoint(20, 30));
    auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(6));
    QCOMPARE(page->edtText->text(), QStringLiteral("сохранено"));
    QCOMPARE(page->cbKind->currentIndex(), 2);
    // The group pages are told apart by their names: fmTabbedPage, fmTabbedPage_1, ...
    QVERIFY(OpenBenchSettings()->contains(
        QStringLiteral("fmMain.pnlMain.Splitter.pnlSite.fmTabbedPage_1.PageControl..fmThird.edtText")));
}

void TestFmMain::windowStoredOffScreenComesBackOnScreen()
{
    {
        auto settings = OpenBenchSettings();
        // These values lie far outside the 800 x 600 screen; the key MPHeigth is spelled as the
        // window reads it.
        settings->setValue(QStringLiteral("MPLeft"), 5000);
        settings->setValue(QStringLiteral("MPTop"), -3000);
        settings->setValue(QStringLiteral("MPWidth"), 20000);
        settings->setValue(QStringLiteral("MPHeigth"), 500);
    }
    TfmMain window(FixtureGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame is pulled onto the screen and its width cut to the screen's width, while a height
    // that fits is kept.
    QVERIFY(screen.contains(window.frameGeometry()));
    QCOMPARE(window.frameGeometry().width(), screen.width());
    QCOMPARE(window.height(), 500);
}

// A session that ends maximized keeps the window's place as it was before: the next start shows it
// there, not as large as the screen with its title bar at the screen's edge taken for its own top.
void TestFmMain::maximizedWindowComesBackAtItsNormalPlace()
{
    QRect normal;
    QPoint corner;
    {
        TfmMain window(FixtureGroups());
        window.resize(700, 460);
        window.move(40, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both are read before maximizing. geometry is the client rectangle, which should come
        // back unchanged, and pos is the frame's corner, which MPLeft and MPTop must hold.
        normal = window.geometry();
        corner = window.pos();
        window.showMaximized();
        // QTRY waits until the maximized state and its new size have been applied.
        QTRY_VERIFY(window.isMaximized() && window.size() != normal.size());
    }
    const auto settings = OpenBenchSettings();
    QCOMPARE(QSize(settings->value(QStringLiteral("MPWidth")).toInt(), settings->value(QStringLiteral("MPHeigth")).toInt()),
             normal.size());
    QCOMPARE(QPoint(settings->value(QStringLiteral("MPLeft")).toInt(), settings->value(QStringLiteral("MPTop")).toInt()),
             corner);
    TfmMain window(FixtureGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), normal);
}

void TestFmMain::infoPanelShowsABusyResult()
{
    qint64 tick = 1000;
    // Each read of the clock adds 21 to it, giving 1021 and then 1042, so a call timed between two
    // reads takes 21 мс.
    SetTickFunction([&tick] { return tick += 21; });
    TfmMain window(FixtureGroups());
    auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(1));
    // Only one result is queued: the first PrintString gets 80, and the second click is expected
    // to show no error.
    Emulator().Script().QueueResults(TTarvinMethod::PrintString, {{80, {}}});
    page->btnRun->click();
    QCOMPARE(Field(window, "edtResult"), QStringLiteral("(80) Идет печать предыдущей команды"));
    QCOMPARE(Field(window, "edtTime"), QStringLiteral("21 мс"));
    QVERIFY(Field(window, "edtInput").startsWith(QStringLiteral("02 ")));
    QVERIFY(Field(window, "edtOutput").startsWith(QStringLiteral("02 ")));
    QCOMPARE(Field(window, "edtOperator"), QStringLiteral("0"));

    page->btnRun->click();
    QCOMPARE(Field(window, "edtResult"), QStringLiteral("(0) Ошибок нет"));
}

void TestFmMain::queuedClickDoesNotReenterAHandler()
{
    TfmMain window(FixtureGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(1));
    // A second click waits in the queue while the first one runs.
    const QPoint centre = page->btnRun->rect().center();
    QCoreApplication::postEvent(page->btnRun, new QMouseEvent(QEvent::MouseButtonPress, centre, page->btnRun->mapToGlobal(centre),
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(page->btnRun, new QMouseEvent(QEvent::MouseButtonRelease, centre, page->btnRun->mapToGlobal(centre),
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    page->btnRun->click();
    QCoreApplication::processEvents();
    // MaxDepth 1 means the handler was never entered while it was already running.
    QCOMPARE(page->MaxDepth, 1);
}

// While the loop runs, nothing else may call the driver: the other pages' buttons and the window's
// driver actions are off, and a group shown meanwhile is refreshed only once the driver is free.
void TestFmMain::aLoopHoldsTheDriverFromEverythingElse()
{
    TfmMain window(LoopGroups());
    auto *loopPage = window.Pages().PageByClass<TLoopFixturePage>();
    auto *other = qobject_cast<TFixturePage *>(window.Pages().Items(1));
    auto *properties = window.findChild<QPushButton *>(QStringLiteral("btnProperties"));
    auto *password = window.findChild<QLineEdit *>(QStringLiteral("edtPassword"));
    auto *propertiesMenu = window.findChild<QAction *>(QStringLiteral("miShowProperties"));
    // Turned off before the loop, to check that ending the loop restores the earlier state instead
    // of enabling every button.
    other->btnOther->setEnabled(false);
    window.ShowPage(window.Pages().Items(7));  // the loop's group
    // Cleared so that only refreshes from here on are counted.
    other->Calls.clear();
    QStringList seen;
    TFixturePage *madeMeanwhile = nullptr;
    // OnStep runs inside the loop at each step. Step 0 records what is enabled and shows other
    // groups, and step 2 presses Stop.
    loopPage->OnStep = [&](int step) {
        if (step == 0) {
            seen << QStringLiteral("other run %1").arg(other->btnRun->isEnabled())
                 << QStringLiteral("properties %1").arg(properties->isEnabled() || propertiesMenu->isEnabled())
                 << QStringLiteral("password %1").arg(password->isEnabled())
                 << QStringLiteral("loop %1, stop %2").arg(loopPage->btnLoop->isEnabled()).arg(loopPage->btnStop->isEnabled());
            // Showing group 0 during the loop must not refresh its page yet, so Calls stays empty
            // until the loop ends.
            window.ShowPage(window.Pages().Items(0));
            seen << QStringLiteral("refreshed: ") + other->Calls.join(u',');
            // A page first made now waits like the others.
            madeMeanwhile = qobject_cast<TFixturePage *>(window.Pages().Items(4));
            seen << QStringLiteral("made meanwhile run %1").arg(madeMeanwhile->btnRun->isEnabled());
        }
        if (step == 2)
            loopPage->btnStop->click();
    };
    Emulator().Recorder().Clear();
    loopPage->btnLoop->click();
    // During the run only Stop is on among the loop's controls. The refresh held back at step 0
    // arrives afterwards as a single UpdatePage.
    QCOMPARE(seen, QStringList({"other run 0", "properties 0", "password 0", "loop 0, stop 1", "refreshed: ",
                                "made meanwhile run 0"}));
    // The recorder expects three driver calls in all for a loop stopped at step 2.
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).size(), 3);
    QCOMPARE(loopPage->Log, QStringList({"loop returned"}));
    QCOMPARE(other->Calls, QStringList({"UpdatePage Проба"}));
    QVERIFY(other->btnRun->isEnabled());
    QVERIFY(madeMeanwhile->btnRun->isEnabled());
    QVERIFY(!other->btnOther->isEnabled());  // what was off before stays off
    QVERIFY(properties->isEnabled() && propertiesMenu->isEnabled() && password->isEnabled());
    QVERIFY(loopPage->btnLoop->isEnabled());
    QVERIFY(!loopPage->btnStop->isEnabled());
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestFmMain::closingDuringALoopStopsItAndClosesOnceItReturned()
{
    TfmMain window(LoopGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *loopPage = window.Pages().PageByClass<TLoopFixturePage>();
    loopPage->OnStep = [&](int step) {
        if (step == 1) {
            // close() during the loop does not close the window at once: it stays visible, and the
            // loop returns after two driver calls.
            window.close();
            loopPage->Log << (window.isVisible() ? QStringLiteral("still open") : QStringLiteral("closed"));
        }
    };
    Emulator().Recorder().Clear();
    loopPage->btnLoop->click();
    QCOMPARE(loopPage->Log, QStringList({"still open", "loop returned"}));
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call).size(), 2);
    // The close finishes afterwards, so the check waits for the window to go.
    QTRY_VERIFY(!window.isVisible());
}

void TestFmMain::captionShowsTheConnection_data()
{
    QTest::addColumn<int>("connectionType");
    QTest::addColumn<QString>("suffix");
    // ComNumber 3 appears as COM3. The form of the suffix depends on the connection type: 1 and 2
    // share the server form, and 4 adds nothing.
    QTest::newRow("serial") << 0 << " [Serial: COM3 Baudrate 19200]";
    QTest::newRow("driver server 1") << 1 << " [DCOM:server COM3 Baudrate 19200]";
    QTest::newRow("driver server 2") << 2 << " [DCOM:server COM3 Baudrate 19200]";
    QTest::newRow("tcp") << 6 << " [TCP: 127.0.0.1: 7778]";
    QTest::newRow("other") << 4 << "";
}

void TestFmMain::captionShowsTheConnection()
{
    QFETCH(int, connectionType);
    QFETCH(QString, suffix);
    TfmMain window(FixtureGroups());
    // The driver's settings change after the window is made, so UpdateCaption must be called to
    // rebuild the title.
    Driver().ConnectionType = connectionType;
    Driver().ComNumber = 3;
    Driver().BaudRate = 3;
    Driver().ComputerName = QStringLiteral("server");
    window.UpdateCaption();
    QCOMPARE(window.windowTitle(), QStringLiteral("Бенвора ") + GetFileVersionInfoStr() + QStringLiteral(" (64-bit)") + suffix);
}

void TestFmMain::passwordPasteIsChecked_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("password");
    QTest::newRow("digits") << "1234" << "" << 1234;
    // 1025 digits is rejected with the field's own message, and a letter as not an integer. Either
    // way the driver keeps password 30 and the edit is left empty.
    QTest::newRow("1025 digits") << QString(1025, QLatin1Char('1')) << "Некорректное значение в поле \"Password\"" << 30;
    QTest::newRow("a letter") << "12a4" << "\"12a4\" не является целым числом" << 30;
}

void TestFmMain::passwordPasteIsChecked()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, error);
    QFETCH(int, password);
    TfmMain window(FixtureGroups());
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("edtPassword"));
    // Cleared so that the pasted text becomes the whole field.
    edit->clear();
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // An empty expected error means no error box at all.
    QCOMPARE(FBoxes->Errors, error.isEmpty() ? QStringList() : QStringList({error}));
    QCOMPARE(edit->text(), error.isEmpty() ? clipboard : QString());
    QCOMPARE(Driver().Password(), password);
}

void TestFmMain::passwordIsNeverStored()
{
    {
        TfmMain window(FixtureGroups());
        auto *edit = window.findChild<QLineEdit *>(QStringLiteral("edtPassword"));
        QTest::keyClicks(edit, QStringLiteral("7"));  // typed after "30": 307
        QCOMPARE(Driver().Password(), 307);
        QTest::keyClicks(edit, QStringLiteral("x"));  // letters never reach the field
        QCOMPARE(edit->text(), QStringLiteral("307"));
    }
    const auto settings = OpenBenchSettings();
    for (const QString &key : settings->allKeys())
        QVERIFY2(!key.contains(QStringLiteral("edtPassword")), qPrintable(key));
    // A text left in the store by hand never reaches the driver at start.
    settings->setValue(QStringLiteral("fmMain.pnlInfo.edtPassword"), QString());
    settings->sync();
    TfmMain window(FixtureGroups());
    // The field shows the driver's own password instead.
    QCOMPARE(Field(window, "edtPassword"), QString::number(Driver().Password()));
    QVERIFY(FBoxes->Errors.isEmpty());
}

// The panel's button shows the password the dialog left and refreshes the page; the menu's entry
// opens the dialog and does nothing else.
void TestFmMain::propertiesDialog_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("pageCalls");
    // The dialog sets password 5. Through the button the field shows 5 and the first page gets an
    // UpdatePage; through the menu the field still reads 30, even though the driver holds 5.
    QTest::newRow("button") << false << "5" << QStringList({"UpdatePage Проба"});
    QTest::newRow("menu") << true << "30" << QStringList();
}

void TestFmMain::propertiesDialog()
{
    QFETCH(bool, menu);
    int shown = 0;
    // Stands in for the properties dialog: it counts how often it is shown and sets password 5, as
    // a user would.
    Emulator().SetPropertiesDialog([&shown](TEmulatorConnectionSettings &settings) {
        ++shown;
        settings.Password = 5;
        return true;
    });
    TfmMain window(FixtureGroups());
    QCOMPARE(Field(window, "edtPassword"), QStringLiteral("30"));
    auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(1));
    // Cleared so that only the refresh caused by the dialog is counted.
    page->Calls.clear();
    if (menu)
        window.findChild<QAction *>(QStringLiteral("miShowProperties"))->trigger();
    else
        window.findChild<QPushButton *>(QStringLiteral("btnProperties"))->click();
    QCOMPARE(shown, 1);
    QCOMPARE(Driver().Password(), 5);
    QTEST(Field(window, "edtPassword"), "password");
    QTEST(page->Calls, "pageCalls");
}

void TestFmMain::englishShowsTranslatedGroupCaptions()
{
    QStringList lines;
    {
        // English lasts for this block only, and the window made after it is back in Russian.
        TEnglishMode english;
        TfmMain window(FixtureGroups());
        lines = ListLines(window);
    }
    QCOMPARE(lines.first(), QStringLiteral("  01. Status"));
    // Kasvel is not a translated text, so it reads the same in English.
    QCOMPARE(lines.last(), QStringLiteral("  12. Kasvel"));
    TfmMain window(FixtureGroups());
    QCOMPARE(ListLines(window).first(), QStringLiteral("  01. Состояние"));
}

void TestFmMain::languageMenuStoresTheChoiceAndAsksForARestart()
{
    TfmMain window(FixtureGroups());
    auto *english = window.findChild<QAction *>(QStringLiteral("miEnglish"));
    english->trigger();
    QVERIFY(english->isChecked());
    QCOMPARE(FBoxes->Informations, QStringList({"Внимание: Для измения языка необходимо перезапустить приложение"}));
    QSettings file(GetLanguageParamsFileName(), QSettings::IniFormat);
    // The choice is stored under Locale/Lang in the language file kept in the temporary data home.
    QCOMPARE(file.value(QStringLiteral("Locale/Lang")).toString(), QStringLiteral("EN"));
    // Removed so that later cases start without a stored language.
    QFile::remove(GetLanguageParamsFileName());
}

void TestFmMain::driverCreationFailureStillOpensTheWindow()
{
    // The next driver creation fails with this text, yet the window must still open with its full
    // list on the first group.
    Emulator().Script().FailCreation(QStringLiteral("нет драйвера"));
    TfmMain window(FixtureGroups());
    QCOMPARE(FBoxes->Errors, QStringList({"Ошибка создания объекта драйвера: нет драйвера"}));
    QCOMPARE(ListLines(window).size(), 12);
    QCOMPARE(ShownGroup(window), 0);
    // With the script cleared, the next creation succeeds.
    Emulator().Script().Clear();
    auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(1));
    page->btnRun->click();  // the next action creates the driver
    QCOMPARE(Field(window, "edtResult"), QStringLiteral("(0) Ошибок нет"));
}

void TestFmMain::aboutBoxShowsThePictureAndTheProgramVersion()
{
    QStringList shown;
    // The runner stands in for running a modal dialog: it records the title, both version fields
    // and whether the picture holds a pixmap, and returns Accepted without showing anything.
    SetModalRunner([&shown](QDialog *dialog) {
        shown << dialog->windowTitle();
        for (const char *name : {"edtDriverVersion", "edtTestVersion"})
            shown << dialog->findChild<QLineEdit *>(QLatin1String(name))->text();
        const auto *picture = dialog->findChild<QLabel *>(QStringLiteral("imgPicture"));
        shown << QStringLiteral("picture %1").arg(picture && !picture->pixmap().isNull());
        return int(QDialog::Accepted);
    });
    TfmMain window(FixtureGroups());
    window.findChild<QAction *>(QStringLiteral("miAbout"))->trigger();
    // Reset so that the runner does not reach later cases.
    SetModalRunner({});
    // Both version fields are expected to show the module version.
    QCOMPARE(shown, QStringList({"О программе", GetModuleVersion(), GetModuleVersion(), "picture 1"}));
}

REGISTER_TEST(TestFmMain)
#include "tst_fmuMain.moc"
