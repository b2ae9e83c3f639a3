#include "ApplicationFont.h"
#include "Emulator.h"
#include "FakeMessageBoxes.h"
#include "ScreenRoom.h"
#include "TestRegistry.h"
#include "WizardPages.h"
#include "fmuCheckStatus.h"
#include "fmuEnterSerial.h"
#include "OFDTemplates.h"
#include "fmuOFDParams.h"
#include "WizardWindow.h"
#include "fmuSelectPortType.h"
#include "fmuSelectWorkType.h"
#include "fmuTCPParams.h"
#include "fmuWorkMode.h"
#include "wizard/fmuMain.h"
#include "wizard/untDriver.h"
#include "untVInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

static QStringList GLog;

// A page whose steps a test sets: the class its Next names, an error its Next or its show raises.
class TFlowPage : public TParamPage
{
    Q_OBJECT

public:
    TParamPageClass NextClass = nullptr;
    bool FailNext = false;
    bool FailShow = false;
    bool DisablePrevOnShow = false;
    bool DisableNextOnShow = false;
    bool NextOffWhileShowing = false;  // as a check does that then finds all well

    void Next() override
    {
        GLog << "Next " + Name();
        Controller().NextPageClass = NextClass;
        if (FailNext)
            throw Exception("Ошибка на странице " + Name());
    }
    void Prev() override { GLog << "Prev " + Name(); }
    void Home() override { GLog << "Home " + Name(); }
    void CloseEvent() override { GLog << "CloseEvent " + Name(); }
    void FormShow() override
    {
        GLog << "Show " + Name();
        if (DisablePrevOnShow)
            Controller().EnablePrev(false);
        if (DisableNextOnShow || NextOffWhileShowing)
            Controller().EnableNext(false);
        if (NextOffWhileShowing)
            Controller().EnableNext(true);
        if (FailShow)
            throw Exception("Ошибка показа " + Name());
    }

    QString Name() const { return QString::fromLatin1(metaObject()->className()); }
};

class TFlowPageA : public TFlowPage
{
    Q_OBJECT
};

class TFlowPageB : public TFlowPage
{
    Q_OBJECT
};

class TFlowPageC : public TFlowPage
{
    Q_OBJECT

public:
    ~TFlowPageC() override
    {
        // The driver control outlives the pages: a page's task stopped as it goes may still be using it.
        try {
            GlobalDriver();
            GLog << "driver alive while pages go";
        } catch (const Exception &) {
            GLog << "driver gone before pages";
        }
    }
};

class TFlowPageBDerived : public TFlowPageB
{
    Q_OBJECT
};

class TFlowPageD : public TFlowPage
{
    Q_OBJECT
};

// A page with a control of each kind that Enter may meet.
class TFlowControlsPage : public TFlowPage
{
    Q_OBJECT

public:
    TFlowControlsPage()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *control : std::initializer_list<QWidget *>{new QLineEdit, new QListWidget, new QCheckBox(QStringLiteral("Флажок")),
                                                                 new QComboBox, new QPlainTextEdit, new QPushButton(QStringLiteral("Обновить"))})
            layout->addWidget(control);
        findChild<QLineEdit *>()->setObjectName(QStringLiteral("edit"));
        findChild<QListWidget *>()->setObjectName(QStringLiteral("list"));
        findChild<QListWidget *>()->addItem(QStringLiteral("Строка"));
        findChild<QCheckBox *>()->setObjectName(QStringLiteral("check"));
        findChild<QComboBox *>()->setObjectName(QStringLiteral("combo"));
        findChild<QComboBox *>()->addItem(QStringLiteral("Пункт"));
        findChild<QPlainTextEdit *>()->setObjectName(QStringLiteral("memo"));
        auto *button = findChild<QPushButton *>();
        button->setObjectName(QStringLiteral("button"));
        connect(button, &QPushButton::clicked, this, [this] { GLog << "Click " + Name(); });
    }
};

// Pages whose first control is no field to type in: a choice, a report to read.
class TFlowChoicePage : public TFlowPage
{
    Q_OBJECT

public:
    TFlowChoicePage()
    {
        auto *list = new QListWidget;
        list->setObjectName(QStringLiteral("list"));
        list->addItem(QStringLiteral("Строка"));
        auto *edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("edit"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(list);
        layout->addWidget(edit);
    }
};

class TFlowReportPage : public TFlowPage
{
    Q_OBJECT

public:
    TFlowReportPage()
    {
        auto *memo = new QPlainTextEdit(QStringLiteral("Отчет"));
        memo->setObjectName(QStringLiteral("memo"));
        memo->setReadOnly(true);
        auto *edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("edit"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(memo);
        layout->addWidget(edit);
    }
};

// A page that shows a large control only later, as a page shows what the register's state asks for.
class TFlowGrowingPage : public TFlowPage
{
    Q_OBJECT

public:
    TFlowGrowingPage()
    {
        Extra = new QWidget;
        Extra->setMinimumSize(760, 560);
        Extra->hide();
        (new QVBoxLayout(this))->addWidget(Extra);
    }
    QWidget *Extra;
};

class TFlowLargePage : public TParamPage
{
    Q_OBJECT

public:
    TFlowLargePage() { setMinimumSize(1000, 700); }
};

// Two pages larger than the screen both ways: they scroll however large the screen.
class TFlowHugePage : public TFlowPage
{
    Q_OBJECT

public:
    TFlowHugePage() { setMinimumSize(QGuiApplication::primaryScreen()->availableGeometry().size() * 2); }
};

class TFlowOtherHugePage : public TFlowPage
{
    Q_OBJECT

public:
    TFlowOtherHugePage() { setMinimumSize(QGuiApplication::primaryScreen()->availableGeometry().size() * 2); }
};

class TFlowUnlistedPage : public TParamPage
{
    Q_OBJECT
};

// The wizard's window: its caption, pages, and the steps forward, back and home.
class TestWizardMain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void caption_data();
    void caption();
    void createsTheWizardsPages();
    void nextShowsThePageOfTheNamedClass_data();
    void nextShowsThePageOfTheNamedClass();
    void backWalksTheChainOfPagesLeft();
    void errorInNextStays();
    void nextThatStaysIsNotItsOwnPrevious();
    void errorWhileShowingCompletesTheSwitch();
    void backStateIsSetBeforeTheShowHandler();
    void homeOnPage0KeepsNextAndSettingsAsTheCheckLeftThem();
    void homeFromAnotherPageShowsPage0Anew();
    void nextAndPrevActOnlyWhileEnabled();
    void settingsDisconnectsAndOpensTheDialog();
    void closeTellsEveryPageThenPagesGoBeforeTheDriver();
    void windowGrowsToThePagesShownWithinTheScreen();
    void windowGrowsWhenAPageShowsMore();
    void smallerPageAfterALargerOneDoesNotScroll();
    void pageIsShownFromItsTopLeft();
    void enterPressesNextAsADialogsDefaultButton_data();
    void enterPressesNextAsADialogsDefaultButton();
    void focusStartsOnNextNotOnThePageArea();
    void focusedNextLooksFocused();
    void focusAfterAStepIsThePagesChoiceOrNext_data();
    void focusAfterAStepIsThePagesChoiceOrNext();
    void enterWalksTheFirstPages();
    void keysWorkOnEachPagesArrival();

private:
    std::unique_ptr<TfmMain> Make(const QList<TParamPageFactory> &pages);
    template <class T> T *Page() { return static_cast<T *>(FMain->FindPageByClass(PageClass<T>())); }
    QPushButton *Button(const char *name) { return FMain->findChild<QPushButton *>(QLatin1String(name)); }
    QList<int> VisiblePages() const;

    std::unique_ptr<TFakeMessageBoxes> FBoxes;
    std::unique_ptr<TfmMain> FMain;
    QTemporaryDir FDir;
};

void TestWizardMain::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    Emulator().SetPropertiesDialog([](TEmulatorConnectionSettings &) { return false; });
    GLog.clear();
    FBoxes = std::make_unique<TFakeMessageBoxes>();
    FMain = Make({ParamPageFactory<TFlowPageA>(), ParamPageFactory<TFlowPageB>(), ParamPageFactory<TFlowPageC>(),
                  ParamPageFactory<TFlowPageBDerived>(), ParamPageFactory<TFlowPageD>()});
}

void TestWizardMain::cleanup()
{
    FMain.reset();
    FreeGlobalDriver();
    FBoxes.reset();
}

std::unique_ptr<TfmMain> TestWizardMain::Make(const QList<TParamPageFactory> &pages)
{
    return std::make_unique<TfmMain>(pages, FDir.path() + QLatin1Char('/'));
}

QList<int> TestWizardMain::VisiblePages() const
{
    QList<int> visible;
    for (int i = 0; i < FMain->Pages().Count(); ++i)
        if (const TParamPage *page = FMain->Pages().Made(i); page && page->isVisible())
            visible << i;
    return visible;
}

void TestWizardMain::caption_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("absent") << false << QByteArray() << " (64-bit)";
    QTest::newRow("empty") << true << QByteArray() << " (64-bit) [Zelt]";
    QTest::newRow("with text") << true << QByteArray("[Main]\n") << " (64-bit) [Zelt]";
}

void TestWizardMain::caption()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    if (present) {
        QFile file(dir.filePath("Zelt.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    TfmMain main({}, dir.path() + QLatin1Char('/'));
    QCOMPARE(main.windowTitle(), "Регвора " + GetModuleVersion() + suffix);
    QCOMPARE(Controller().ZeltMode, present);
}

void TestWizardMain::createsTheWizardsPages()
{
    FMain = Make(WizardPageClasses());
    QCOMPARE(FMain->Pages().Count(), 32);
    // Only the first page is made until the flow reaches another.
    QVERIFY(FMain->Pages().Made(0));
    for (int i = 1; i < 32; ++i)
        QCOMPARE(FMain->Pages().Made(i), nullptr);
    FMain->show();
    QCOMPARE(FMain->PageIndex(), 0);
    QCOMPARE(FMain->findChild<QLabel *>("pnlTop")->text(), "Подключите устройство");
    QCOMPARE(Controller().NextPageClass, PageClass<TfmSelectWorkType>());
    // The second status check before closing is made but never found.
    QCOMPARE(FMain->Pages().PageIndexByClass(PageClass<TFmCheckStatusBeforeCloseFN>()), 26);
    QVERIFY(FMain->Pages().GetItem(29)->IsInstanceOf(PageClass<TFmCheckStatusBeforeCloseFN>()));
    QCOMPARE(FMain->Pages().PageIndexByClass(PageClass<TfmCheckStatus>()), 26);
    QCOMPARE(FMain->Pages().PageIndexByClass(PageClass<TFmCheckStatusBeforeReRegistration>()), 31);
    QCOMPARE(FMain->Pages().GetItem(31)->windowTitle(), "Проверка состояния");
    Button("btnNext")->click();
    QCOMPARE(FMain->PageIndex(), 18);
    QCOMPARE(FMain->findChild<QLabel *>("pnlTop")->text(), "Выберите тип подключения к ККТ");
}

void TestWizardMain::nextShowsThePageOfTheNamedClass_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("index");
    QTest::newRow("exact class") << "TFlowPageC" << 2;
    QTest::newRow("first of the class or a derived one") << "TFlowPageB" << 1;
    QTest::newRow("derived class") << "TFlowPageBDerived" << 3;
    QTest::newRow("no such page: page 0") << "TFlowUnlistedPage" << 0;
    QTest::newRow("none named: page 0") << "" << 0;
}

void TestWizardMain::nextShowsThePageOfTheNamedClass()
{
    QFETCH(QString, className);
    QFETCH(int, index);
    const QHash<QString, TParamPageClass> classes = {
        {"TFlowPageB", PageClass<TFlowPageB>()},
        {"TFlowPageC", PageClass<TFlowPageC>()},
        {"TFlowPageBDerived", PageClass<TFlowPageBDerived>()},
        {"TFlowUnlistedPage", PageClass<TFlowUnlistedPage>()},
    };
    const TParamPageClass pageClass = classes.value(className);
    FMain->show();
    // From the last page, so that every target is a move.
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageD>();
    Button("btnNext")->click();
    Page<TFlowPageD>()->NextClass = pageClass;
    Button("btnNext")->click();
    QCOMPARE(FMain->PageIndex(), index);
    QCOMPARE(VisiblePages(), QList<int>{index});
    QCOMPARE(Controller().CurrentPage.data(), FMain->Pages().GetItem(index));
    QCOMPARE(FMain->Pages().GetItem(index)->PrevPage.data(), Page<TFlowPageD>());
    QCOMPARE(Button("btnPrev")->isEnabled(), index != 0);
}

void TestWizardMain::backWalksTheChainOfPagesLeft()
{
    FMain->show();
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageC>();
    Page<TFlowPageC>()->NextClass = PageClass<TFlowPageBDerived>();
    Button("btnNext")->click();
    Button("btnNext")->click();
    QCOMPARE(FMain->PageIndex(), 3);
    Button("btnPrev")->click();
    QCOMPARE(FMain->PageIndex(), 2);
    // Going back leaves the page's own previous page as it was.
    QCOMPARE(Page<TFlowPageC>()->PrevPage.data(), Page<TFlowPageA>());
    Button("btnPrev")->click();
    QCOMPARE(FMain->PageIndex(), 0);
    QVERIFY(!Button("btnPrev")->isEnabled());
    QCOMPARE(GLog, QStringList({"Show TFlowPageA", "Next TFlowPageA", "Show TFlowPageC", "Next TFlowPageC", "Show TFlowPageBDerived",
                                "Prev TFlowPageBDerived", "Show TFlowPageC", "Prev TFlowPageC", "Show TFlowPageA"}));
}

void TestWizardMain::errorInNextStays()
{
    FMain->show();
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageC>();
    Page<TFlowPageA>()->FailNext = true;
    Button("btnNext")->click();
    QCOMPARE(FMain->PageIndex(), 0);
    QCOMPARE(Controller().CurrentPage.data(), Page<TFlowPageA>());
    QVERIFY(!Page<TFlowPageC>()->PrevPage);
    QCOMPARE(FBoxes->Errors, QStringList{"Ошибка на странице TFlowPageA"});
    // The next successful Next names the class again.
    Page<TFlowPageA>()->FailNext = false;
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageB>();
    Button("btnNext")->click();
    QCOMPARE(FMain->PageIndex(), 1);
}

void TestWizardMain::nextThatStaysIsNotItsOwnPrevious()
{
    FMain->show();
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageB>();
    Button("btnNext")->click();
    Page<TFlowPageB>()->NextClass = PageClass<TFlowPageB>();
    Button("btnNext")->click();
    QCOMPARE(FMain->PageIndex(), 1);
    QCOMPARE(Page<TFlowPageB>()->PrevPage.data(), Page<TFlowPageA>());
    Button("btnPrev")->click();
    QCOMPARE(FMain->PageIndex(), 0);
}

void TestWizardMain::errorWhileShowingCompletesTheSwitch()
{
    FMain->show();
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageC>();
    Page<TFlowPageC>()->FailShow = true;
    Button("btnNext")->click();
    QCOMPARE(FMain->PageIndex(), 2);
    QCOMPARE(VisiblePages(), QList<int>{2});
    QCOMPARE(FMain->findChild<QLabel *>("pnlTop")->text(), Page<TFlowPageC>()->windowTitle());
    QCOMPARE(Controller().CurrentPage.data(), Page<TFlowPageC>());
    QCOMPARE(FBoxes->Errors, QStringList{"Ошибка показа TFlowPageC"});
}

void TestWizardMain::backStateIsSetBeforeTheShowHandler()
{
    FMain->show();
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageC>();
    Page<TFlowPageC>()->DisablePrevOnShow = true;
    Button("btnNext")->click();
    QCOMPARE(FMain->PageIndex(), 2);
    QVERIFY(!Button("btnPrev")->isEnabled());
}

void TestWizardMain::homeOnPage0KeepsNextAndSettingsAsTheCheckLeftThem()
{
    Page<TFlowPageA>()->DisableNextOnShow = true;
    FMain->show();
    QVERIFY(!Button("btnNext")->isEnabled());
    Controller().EnableHome(false);
    Controller().EnableSettings(false);
    Controller().NextPageClass = PageClass<TFlowPageC>();
    Button("btnHome")->setEnabled(true);
    Button("btnHome")->click();
    QVERIFY(!Button("btnNext")->isEnabled());
    QVERIFY(Button("btnHome")->isEnabled());
    QVERIFY(!Button("btnMenu")->isEnabled());
    QCOMPARE(Controller().NextPageClass, PageClass<TfmSelectWorkType>());
    // No show handler runs for the page already shown.
    QCOMPARE(GLog, QStringList({"Show TFlowPageA", "Home TFlowPageA"}));
}

void TestWizardMain::homeFromAnotherPageShowsPage0Anew()
{
    FMain->show();
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageC>();
    Button("btnNext")->click();
    Controller().EnableNext(false);
    Button("btnHome")->click();
    QCOMPARE(FMain->PageIndex(), 0);
    QCOMPARE(Controller().CurrentPage.data(), Page<TFlowPageA>());
    QVERIFY(Button("btnNext")->isEnabled());
    QCOMPARE(GLog, QStringList({"Show TFlowPageA", "Next TFlowPageA", "Show TFlowPageC", "Home TFlowPageC", "Show TFlowPageA"}));
}

void TestWizardMain::nextAndPrevActOnlyWhileEnabled()
{
    FMain->show();
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageC>();
    Controller().EnableNext(false);
    Controller().Next();
    QCOMPARE(FMain->PageIndex(), 0);
    Controller().EnableNext(true);
    Controller().Next();
    QCOMPARE(FMain->PageIndex(), 2);
    Controller().EnablePrev(false);
    Controller().Prev();
    QCOMPARE(FMain->PageIndex(), 2);
    Controller().EnablePrev(true);
    Controller().Prev();
    QCOMPARE(FMain->PageIndex(), 0);
}

void TestWizardMain::settingsDisconnectsAndOpensTheDialog()
{
    FMain->show();
    Button("btnMenu")->click();
    QCOMPARE(Emulator().Recorder().Lines(TCallRecorder::TKind::Call),
             QStringList({"c1 call Disconnect = 0", "c1 call ShowProperties = 0"}));
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestWizardMain::closeTellsEveryPageThenPagesGoBeforeTheDriver()
{
    CreateGlobalDriver();
    FMain->show();
    // Pages the flow never reached are never made, and have nothing to end.
    QVERIFY(Page<TFlowPageD>());
    QVERIFY(Page<TFlowPageC>());
    GLog.clear();
    FMain->close();
    QCOMPARE(GLog, QStringList({"CloseEvent TFlowPageA", "CloseEvent TFlowPageC", "CloseEvent TFlowPageD"}));
    FMain.reset();
    QCOMPARE(GLog.last(), "driver alive while pages go");
}

// The offscreen screen is narrower than the page: the window grows for a page that wants more room as far as the
// screen lets it, and that page scrolls in the rest.
void TestWizardMain::windowGrowsToThePagesShownWithinTheScreen()
{
    FMain = Make({ParamPageFactory<TFlowPageA>(), ParamPageFactory<TFlowLargePage>(), ParamPageFactory<TFlowPageB>()});
    QCOMPARE(FMain->size(), QSize(730, 458));
    FMain->show();
    QCOMPARE(FMain->size(), QSize(730, 458));
    Page<TFlowPageA>()->NextClass = PageClass<TFlowLargePage>();
    auto *large = Page<TFlowLargePage>();
    const QRect screen = FMain->screen()->availableGeometry();
    QVERIFY(FMain->width() > 730 && FMain->height() > 458);
    QVERIFY(screen.contains(FMain->frameGeometry()));
    FMain->Next();
    QTRY_VERIFY(large->isVisible());
    QCOMPARE(large->width(), 1000);
    QVERIFY(large->height() >= 700);
    auto *site = FMain->findChild<QScrollArea *>(QStringLiteral("pnlSite"));
    QTRY_VERIFY(site->horizontalScrollBar()->isVisible());
    // A smaller page shown later leaves the window as it is.
    const QSize grown = FMain->size();
    Controller().NextPageClass = PageClass<TFlowPageB>();
    FMain->Next();
    QCOMPARE(FMain->size(), grown);
}

// A page the window has room for shows no scroll bar and is laid out in the view, whatever larger page
// was made or shown before it.
void TestWizardMain::smallerPageAfterALargerOneDoesNotScroll()
{
    FMain = Make({ParamPageFactory<TFlowPageA>(), ParamPageFactory<TFlowLargePage>(), ParamPageFactory<TFlowPageB>()});
    FMain->show();
    Page<TFlowPageA>()->NextClass = PageClass<TFlowLargePage>();
    FMain->Next();
    auto *site = FMain->findChild<QScrollArea *>(QStringLiteral("pnlSite"));
    QTRY_VERIFY(site->horizontalScrollBar()->isVisible());
    Controller().NextPageClass = PageClass<TFlowPageB>();
    FMain->Next();
    auto *page = Page<TFlowPageB>();
    QTRY_VERIFY(page->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!site->horizontalScrollBar()->isVisible());
    QVERIFY(!site->verticalScrollBar()->isVisible());
    QCOMPARE(page->size(), site->viewport()->size());
}

// A page that shows a larger control once it is shown wants more room: the window grows for it as it
// does for a page newly made, so nothing of it scrolls out of view while the screen has room.
void TestWizardMain::windowGrowsWhenAPageShowsMore()
{
    FMain = Make({ParamPageFactory<TFlowGrowingPage>()});
    FMain->show();
    QCOMPARE(FMain->size(), QSize(730, 458));
    auto *page = Page<TFlowGrowingPage>();
    page->Extra->show();
    auto *site = FMain->findChild<QScrollArea *>(QStringLiteral("pnlSite"));
    QTRY_VERIFY(site->viewport()->width() >= 760 && site->viewport()->height() >= 560);
    QVERIFY(FMain->screen()->availableGeometry().contains(FMain->frameGeometry()));
    QVERIFY(!site->horizontalScrollBar()->isVisible());
}

// A page is shown from its top left, wherever the page before it was scrolled to.
void TestWizardMain::pageIsShownFromItsTopLeft()
{
    FMain = Make({ParamPageFactory<TFlowPageA>(), ParamPageFactory<TFlowOtherHugePage>(), ParamPageFactory<TFlowHugePage>()});
    FMain->show();
    auto *site = FMain->findChild<QScrollArea *>(QStringLiteral("pnlSite"));
    Page<TFlowPageA>()->NextClass = PageClass<TFlowOtherHugePage>();
    FMain->Next();
    QTRY_VERIFY(site->horizontalScrollBar()->maximum() > 0 && site->verticalScrollBar()->maximum() > 0);
    site->horizontalScrollBar()->setValue(site->horizontalScrollBar()->maximum());
    site->verticalScrollBar()->setValue(site->verticalScrollBar()->maximum());
    Page<TFlowOtherHugePage>()->NextClass = PageClass<TFlowHugePage>();
    FMain->Next();
    QVERIFY(FMain->FindPageByClass(PageClass<TFlowHugePage>())->isVisible());
    QCOMPARE(site->horizontalScrollBar()->value(), 0);
    QCOMPARE(site->verticalScrollBar()->value(), 0);
}

void TestWizardMain::enterPressesNextAsADialogsDefaultButton_data()
{
    QTest::addColumn<QString>("focus");  // the control Enter is pressed in
    QTest::addColumn<bool>("nextEnabled");
    QTest::addColumn<QString>("log");    // what the page was told after it was shown
    QTest::addColumn<int>("index");      // the page shown then
    QTest::newRow("an edit") << "edit" << true << "Next TFlowControlsPage" << 2;
    QTest::newRow("a list") << "list" << true << "Next TFlowControlsPage" << 2;
    QTest::newRow("a check box") << "check" << true << "Next TFlowControlsPage" << 2;
    QTest::newRow("a drop-down list") << "combo" << true << "Next TFlowControlsPage" << 2;
    QTest::newRow("\"Далее >\" itself") << "btnNext" << true << "Next TFlowControlsPage" << 2;
    QTest::newRow("\"Далее >\" off") << "edit" << false << "" << 1;
    // A multi-line edit takes Enter as a line break; a button with the focus is the one pressed.
    QTest::newRow("a multi-line edit") << "memo" << true << "" << 1;
    QTest::newRow("the page's button") << "button" << true << "Click TFlowControlsPage" << 1;
    QTest::newRow("\"< Назад\"") << "btnPrev" << true << "Prev TFlowControlsPage" << 0;
}

void TestWizardMain::enterPressesNextAsADialogsDefaultButton()
{
    QFETCH(QString, focus);
    QFETCH(bool, nextEnabled);
    QFETCH(QString, log);
    QFETCH(int, index);
    FMain = Make({ParamPageFactory<TFlowPageA>(), ParamPageFactory<TFlowControlsPage>(), ParamPageFactory<TFlowPageD>()});
    FMain->show();
    Page<TFlowPageA>()->NextClass = PageClass<TFlowControlsPage>();
    FMain->Next();
    auto *page = Page<TFlowControlsPage>();
    page->NextClass = PageClass<TFlowPageD>();
    Controller().EnableNext(nextEnabled);
    QWidget *control = page->findChild<QWidget *>(focus);
    if (!control)
        control = Button(focus.toLatin1().constData());
    control->setFocus();
    GLog.clear();
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(GLog.value(0), log);
    QCOMPARE(FMain->PageIndex(), index);
    if (focus == QLatin1String("memo"))
        QCOMPARE(page->findChild<QPlainTextEdit *>(focus)->toPlainText(), "\n");
    // The keypad's Enter acts the same.
    if (index == 2) {
        QCOMPARE(FMain->focusWidget(), Button("btnNext"));
        Page<TFlowPageD>()->NextClass = PageClass<TFlowPageA>();
        QTest::keyClick(Button("btnNext"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(FMain->PageIndex(), 0);
    }
}

// The window starts with the focus on "Далее >" (the first page has nothing else to take it), so the
// first Enter or Space goes on; the page area is no stop of its own.
void TestWizardMain::focusStartsOnNextNotOnThePageArea()
{
    FMain->show();
    QCOMPARE(FMain->findChild<QScrollArea *>(QStringLiteral("pnlSite"))->focusPolicy(), Qt::NoFocus);
    QCOMPARE(FMain->focusWidget(), Button("btnNext"));
    Page<TFlowPageA>()->NextClass = PageClass<TFlowPageC>();
    QTest::keyClick(FMain->focusWidget(), Qt::Key_Space);
    QCOMPARE(FMain->PageIndex(), 2);
}

void TestWizardMain::focusAfterAStepIsThePagesChoiceOrNext_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("nextOff");  // "Далее >" left off by the page's show
    QTest::addColumn<QString>("focus");
    QTest::newRow("a field first") << "fields" << false << "edit";
    QTest::newRow("a field first, Далее off") << "fields" << true << "edit";
    QTest::newRow("a list first") << "choice" << false << "btnNext";
    QTest::newRow("a list first, Далее off") << "choice" << true << "list";
    QTest::newRow("a read-only memo first") << "report" << false << "btnNext";
    QTest::newRow("a read-only memo first, Далее off") << "report" << true << "memo";
}

// After a step the focus is where the page put it; else in the page's first control when that takes
// typing, so keys typed on arrival land there; else on "Далее >" (the first control while that is off).
// Never where Qt passed it on as the old page hid or a check switched "Далее >" off for a while.
void TestWizardMain::focusAfterAStepIsThePagesChoiceOrNext()
{
    QFETCH(QString, page);
    QFETCH(bool, nextOff);
    QFETCH(QString, focus);
    FMain = Make({ParamPageFactory<TFlowPageA>(), ParamPageFactory<TFlowControlsPage>(), ParamPageFactory<TFlowChoicePage>(),
                  ParamPageFactory<TFlowReportPage>()});
    FMain->show();
    const QHash<QString, TFlowPage *> pages = {
        {"fields", Page<TFlowControlsPage>()}, {"choice", Page<TFlowChoicePage>()}, {"report", Page<TFlowReportPage>()}};
    TFlowPage *shown = pages.value(page);
    Page<TFlowPageA>()->NextClass = shown->metaObject();
    shown->NextOffWhileShowing = !nextOff;
    shown->DisableNextOnShow = nextOff;
    FMain->Next();
    QVERIFY(FMain->focusWidget());
    QCOMPARE(FMain->focusWidget()->objectName(), focus);
}

// "Далее >" is the default button, drawn so whether it has the focus or not: with the focus it shows it.
void TestWizardMain::focusedNextLooksFocused()
{
    FMain->show();
    FMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FMain.get()));
    Button("btnHome")->setFocus();
    const QImage unfocused = Button("btnNext")->grab().toImage();
    Button("btnNext")->setFocus();
    QVERIFY(Button("btnNext")->hasFocus());
    QVERIFY(Button("btnNext")->grab().toImage() != unfocused);
}

// The real first pages, by Enter alone: the connect page, the port-type list with its focus, the search.
void TestWizardMain::enterWalksTheFirstPages()
{
    TWizardWindow wizard;
    TfmMain &window = wizard.Main();
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    QVERIFY(wizard.Shows<TfmSelectPortType>());
    QCOMPARE(window.focusWidget()->objectName(), "listBox");
    QTest::keyClick(window.focusWidget(), Qt::Key_Down);
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    QVERIFY(wizard.Shows<TfmTCPParams>());
    QCOMPARE(window.focusWidget()->objectName(), "edtIP");
    QCOMPARE(wizard.Boxes.Errors, QStringList());
}

// By the keyboard alone, as a user goes: the work-type list takes arrows and End on arrival, and the
// serial-number page takes the digits typed on arrival.
void TestWizardMain::keysWorkOnEachPagesArrival()
{
    TWizardWindow wizard;
    Emulator().DefaultRegister()->State().SerialNumber = QStringLiteral("0000000000000000");
    TfmMain &window = wizard.Main();
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    QTest::keyClick(window.focusWidget(), Qt::Key_Down);
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    QVERIFY(wizard.Shows<TfmTCPParams>());
    auto *edtIP = wizard.Control<QLineEdit, TfmTCPParams>("edtIP");
    QCOMPARE(window.focusWidget(), edtIP);
    edtIP->selectAll();
    QTest::keyClicks(edtIP, QStringLiteral("127.0.0.1"));
    wizard.Control<QLineEdit, TfmTCPParams>("edtTCPPort")->setText(QStringLiteral("7778"));
    wizard.Control<QPushButton, TfmTCPParams>("btnCheckConnection")->click();
    edtIP->setFocus();
    QTest::keyClick(edtIP, Qt::Key_Return);

    QVERIFY(wizard.Shows<TfmSelectWorkType>());
    auto *works = wizard.Control<QListWidget, TfmSelectWorkType>("listBox");
    QCOMPARE(window.focusWidget(), works);
    QTest::keyClick(window.focusWidget(), Qt::Key_End);
    QCOMPARE(works->currentRow(), works->count() - 1);
    QTest::keyClick(window.focusWidget(), Qt::Key_Home);
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    QVERIFY(wizard.Shows<TFmCheckStatusBeforeRegistration>());
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);

    QVERIFY(wizard.Shows<TfmEnterSerial>());
    auto *edtSerial = wizard.Control<QLineEdit, TfmEnterSerial>("edtSerial");
    QCOMPARE(window.focusWidget(), edtSerial);
    QTest::keyClicks(window.focusWidget(), QStringLiteral("123456"));
    QCOMPARE(edtSerial->text(), "123456");
    QCOMPARE(wizard.Boxes.Errors, QStringList());
}

REGISTER_TEST(TestWizardMain)

// Every page of the wizard's table as the flow shows it: it opens in the first field drawn, and Tab
// goes through its controls as they are drawn, top to bottom and a row left to right.
class TestWizardTabOrder : public QObject
{
    Q_OBJECT

private slots:
    void everyPageTabsDownFromItsFirstField();
};

namespace {

// A control the Tab key stops at on `page`: not a part of a list, an edit or a spin box.
bool TabStop(QWidget *page, QWidget *control)
{
    if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() || !control->isVisible() || !control->isEnabled())
        return false;
    for (QWidget *parent = control->parentWidget(); parent != page; parent = parent->parentWidget())
        if ((qobject_cast<QAbstractScrollArea *>(parent) && !qobject_cast<QScrollArea *>(parent))
            || qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent))
            return false;
    return true;
}

// Where `control` is drawn as its branch of `common` stands: a group box's controls where the box is.
QRect PlaceUnder(QWidget *common, QWidget *control)
{
    QWidget *branch = control;
    while (branch->parentWidget() != common)
        branch = branch->parentWidget();
    return branch->geometry();
}

// Whether `later` is drawn after `earlier`: on a row below it, or on its row to its right. Compared
// where the two branch off: two group boxes side by side are a row, whatever their boxes' heights.
bool DrawnAfter(QWidget *earlier, QWidget *later)
{
    QWidget *common = earlier->parentWidget();
    while (!common->isAncestorOf(later))
        common = common->parentWidget();
    const QRect a = PlaceUnder(common, earlier);
    const QRect b = PlaceUnder(common, later);
    const bool sameRow = (b.center().y() >= a.top() && b.center().y() <= a.bottom())
                         || (a.center().y() >= b.top() && a.center().y() <= b.bottom());
    return sameRow ? b.left() >= a.right() : b.center().y() > a.bottom();
}

QString Named(QWidget *control)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(control->metaObject()->className()), control->objectName());
}

// A control to read or press, not to fill in: the page opens with the focus on "Далее >" then.
bool ReadOrPressed(QWidget *control)
{
    if (const auto *memo = qobject_cast<QPlainTextEdit *>(control))
        return memo->isReadOnly();
    if (const auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->isReadOnly();
    return qobject_cast<QPushButton *>(control) != nullptr;
}

} // namespace

void TestWizardTabOrder::everyPageTabsDownFromItsFirstField()
{
    QStringList problems;
    const QList<TParamPageFactory> table = WizardPageClasses();
    for (int index = 0; index < table.size(); ++index) {
        // The second instance of a class is never shown.
        if (std::find(table.begin(), table.begin() + index, table.at(index)) != table.begin() + index)
            continue;
        TWizardWindow wizard;
        TfmMain &window = wizard.Main();
        // A page outside the table names this one, as the page before it in the flow would.
        TFlowPageA before;
        before.NextClass = table.at(index).Class;
        if (index != 0) {
            Controller().CurrentPage = &before;
            window.Next();
        }
        TParamPage *page = window.Pages().GetItem(index);
        const QString title = page->windowTitle() + QStringLiteral(": ");
        if (window.PageIndex() != index) {
            problems << title + QStringLiteral("not shown");
            continue;
        }
        for (int level = 0; level < 3; ++level)
            QCoreApplication::processEvents();
        QList<QWidget *> drawn;
        for (QWidget *control : page->findChildren<QWidget *>())
            if (TabStop(page, control))
                drawn << control;
        std::stable_sort(drawn.begin(), drawn.end(), [](QWidget *a, QWidget *b) { return DrawnAfter(a, b) && !DrawnAfter(b, a); });
        QWidget *first = drawn.value(0);
        QWidget *expected = first && !ReadOrPressed(first) ? first : wizard.Button("btnNext");
        if (!wizard.Button("btnNext")->isEnabled() && first)
            expected = first;
        QWidget *focus = window.focusWidget();
        if (focus != expected)
            problems << title + QStringLiteral("opens in %1, not in %2").arg(focus ? Named(focus) : QStringLiteral("nothing"), Named(expected));
        // Round the window once from the page's first control: every stop of the page in drawn order, and
        // then the window's buttons.
        QList<QWidget *> visited;
        QWidget *left = nullptr;  // the page's control Tab left the page from
        if (first) {
            first->setFocus();
            for (int step = 0; step < 2 * drawn.size() + 8; ++step) {
                QWidget *now = window.focusWidget();
                const bool onPage = page->isAncestorOf(now);
                if (onPage && left) {
                    problems << title + QStringLiteral("Tab goes from %1 to the window's buttons, then to %2").arg(Named(left), Named(now));
                    left = nullptr;
                }
                if (onPage && !visited.contains(now))
                    visited << now;
                if (!onPage && !left && !visited.isEmpty())
                    left = visited.last();
                QTest::keyClick(now, Qt::Key_Tab);
                if (window.focusWidget() == first)
                    break;
            }
        }
        for (qsizetype i = 1; i < visited.size(); ++i)
            if (!DrawnAfter(visited.at(i - 1), visited.at(i)))
                problems << title + QStringLiteral("Tab goes from %1 to %2, drawn before it").arg(Named(visited.at(i - 1)), Named(visited.at(i)));
        for (QWidget *control : drawn)
            if (!visited.contains(control))
                problems << title + QStringLiteral("Tab never reaches %1").arg(Named(control));
    }
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

REGISTER_TEST(TestWizardTabOrder)

// The wizard with its real pages on a small laptop's screen (1024 x 600): it starts at its design size,
// and grows for no page past the screen; the tallest page scrolls.
class TestWizardOnSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void everyPageFitsTheScreen();
    void aFieldABoxNamesComesIntoView();
};

void TestWizardOnSmallScreen::everyPageFitsTheScreen()
{
    TWizardWindow wizard;
    TfmMain &window = wizard.Main();
    const QRect screen = window.screen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1024, 600));
    QCOMPARE(window.size(), QSize(730, 458));
    QVERIFY(screen.contains(window.frameGeometry()));
    for (int index = 0; index < window.Pages().Count(); ++index) {
        QVERIFY(window.Pages().GetItem(index));
        QVERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(window.Pages().GetItem(index)->windowTitle() + QStringLiteral(": %1 x %2").arg(window.width()).arg(window.height())));
    }
    // The work-mode page wants more height than the screen has: the window grows only so far.
    QVERIFY(window.Pages().PageByClass(PageClass<TfmWorkMode>())->minimumSizeHint().height() + 60 > screen.height());
    QVERIFY(window.height() > 458);
    QCOMPARE(wizard.Boxes.Errors, QStringList());
}

// A page taller than the room the screen leaves, under a family of taller lines at a large size: the
// field an error box names, out of view, gets the focus and comes into view, so what is typed next is seen.
void TestWizardOnSmallScreen::aFieldABoxNamesComesIntoView()
{
    const TApplicationFont font(2.5);
    const TApplicationFamily family(QStringLiteral("Noto Sans Mono"));
    QCOMPARE(QFontInfo(QApplication::font()).family(), "Noto Sans Mono");
    QTemporaryDir templates;
    SetTemplatesDataFolder(templates.path());
    TWizardWindow wizard;
    TfmMain &window = wizard.Main();
    TFlowPageA before;
    before.NextClass = PageClass<TfmOFDParams>();
    Controller().CurrentPage = &before;
    window.Next();
    QVERIFY(wizard.Shows<TfmOFDParams>());
    auto *site = window.findChild<QScrollArea *>(QStringLiteral("pnlSite"));
    auto *email = wizard.Control<QLineEdit, TfmOFDParams>("edtSenderEmail");
    // Its whole height and its start, where the caret of the empty field stands: under this font it is
    // wider than the view.
    const auto inView = [site](QWidget *control) {
        const QRect place(control->mapTo(site->viewport(), QPoint(0, 0)), control->size());
        return place.top() >= 0 && place.bottom() < site->viewport()->height() && place.left() >= 0
               && place.left() < site->viewport()->width();
    };
    QTRY_VERIFY(site->verticalScrollBar()->maximum() > 0);
    QVERIFY(!inView(email));
    for (const auto &[name, text] : {std::pair{"edtOFDServer", "ofd.example"}, {"edtOFDPort", "7777"}, {"edtOFDName", "ОФД"},
                                      {"edtOFDUrl", "ofd.example"}, {"edtINNOFD", "7704358518"}})
        wizard.Control<QLineEdit, TfmOFDParams>(name)->setText(QString::fromUtf8(text));
    email->clear();
    wizard.Button("btnNext")->setFocus();
    wizard.ClickNext();
    QCOMPARE(wizard.Boxes.Errors, QStringList{"Введите значение \"E-mail отправителя\"!"});
    QCOMPARE(window.focusWidget(), email);
    QVERIFY(inView(email));
    QTest::keyClicks(window.focusWidget(), QStringLiteral("shop@mail.ru"));
    QCOMPARE(email->text(), "shop@mail.ru");
    SetTemplatesDataFolder(QString());
}

REGISTER_TEST(TestWizardOnSmallScreen)

// The wizard under a second, larger application font: every page is laid out from the font, so each
// control lies on its page, and the page in view; the window grows for a page as far as the screen lets it.
class TestWizardWithALargerFont : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyPageShowsItsControls();

private:
    QFont FFont;
};

namespace {

// What is out of view on the shown page: a control past the page's edges, or the page past the site's
// while the window could still have grown.
QStringList OutOfView(TfmMain &window, TParamPage *page)
{
    QStringList problems;
    for (QWidget *control : page->findChildren<QWidget *>()) {
        bool scrolled = false;  // inside a list or another scrolling control: its own to show
        for (QWidget *w = control->parentWidget(); w != page; w = w->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea *>(w);
        const QRect place(control->mapTo(page, QPoint()), control->size());
        if (!scrolled && control->isVisibleTo(page) && !page->rect().contains(place))
            problems << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 on a page of %7x%8")
                            .arg(QLatin1String(control->metaObject()->className()), control->objectName())
                            .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                            .arg(page->width()).arg(page->height());
    }
    auto *site = window.findChild<QScrollArea *>(QStringLiteral("pnlSite"));
    const QSize view = site->viewport()->size();
    const QSize room = RoomOnScreen(&window);
    if ((page->width() > view.width() && window.width() < room.width())
        || (page->height() > view.height() && window.height() < room.height()))
        problems << QStringLiteral("the page of %1x%2 in a view of %3x%4, the window %5x%6 with room for %7x%8")
                        .arg(page->width()).arg(page->height()).arg(view.width()).arg(view.height())
                        .arg(window.width()).arg(window.height()).arg(room.width()).arg(room.height());
    return problems;
}

} // namespace

void TestWizardWithALargerFont::init()
{
    FFont = QApplication::font();
    QFont larger = FFont;
    larger.setPointSizeF(FFont.pointSizeF() * 1.6);
    QApplication::setFont(larger);
}

void TestWizardWithALargerFont::cleanup()
{
    QApplication::setFont(FFont);
}

// Each page as the wizard reaches it: a window that has made the first page and then this one.
void TestWizardWithALargerFont::everyPageShowsItsControls()
{
    QStringList problems;
    for (int index = 1; index < WizardPageClasses().size(); ++index) {
        TWizardWindow wizard;
        TfmMain &window = wizard.Main();
        CreateGlobalDriver();
        TParamPage *page = window.Pages().GetItem(index);
        window.Pages().GetItem(0)->hide();
        page->show();
        // What pages show only as the register asks: the operations to choose, the way past a check.
        if (qobject_cast<TfmSelectWorkType *>(page))
            page->FormShow();
        if (auto *skip = page->findChild<QPushButton *>(QStringLiteral("btnSkip")))
            skip->show();
        // A layout request goes up a level a round: the page, the page site, the window.
        for (int level = 0; level < 3; ++level)
            QCoreApplication::processEvents();
        for (const QString &problem : OutOfView(window, page))
            problems << page->windowTitle() + QStringLiteral(": ") + problem;
        QCOMPARE(wizard.Boxes.Errors, QStringList());
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

REGISTER_TEST(TestWizardWithALargerFont)
#include "tst_fmuMain.moc"
