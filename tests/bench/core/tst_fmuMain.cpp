#include "ComPort.h"
#include "Emulator.h"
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
#include <QListWidget>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *const GroupCaptions[] = {"Состояние", "ФН сервис", "ФН чеки (ФФД 1.05-1.2)", "Чеки (ФФД 1.0)", "Отчеты",
                                     "Печать текста", "Печать графики", "Параметры устройства", "Сервис", "БД чеков",
                                     "Прочее"};

// The bench's twelve groups; the first two hold fixture pages.
QList<TPageGroup> FixtureGroups()
{
    QList<TPageGroup> groups;
    for (const char *caption : GroupCaptions)
        groups.append(TPageGroup(caption));
    groups.append(TPageGroup("Kasvel", false));
    groups[0].Pages = {&CreatePage<TFixturePage>, &CreatePage<TDerivedFixturePage>};
    groups[1].Pages = {&CreatePage<TFixturePage>, &CreatePage<TDerivedFixturePage>, [](QWidget *parent) -> TPage * {
                           auto *page = new TFixturePage(parent);
                           page->setObjectName(QStringLiteral("fmThird"));
                           return page;
                       }};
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
    return window.findChild<QListWidget *>(QStringLiteral("ListBox"))->currentRow();
}

QString Field(const TfmMain &window, const char *name)
{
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
    void storedGroupAndTab_data();
    void storedGroupAndTab();
    void windowComesBackAsItWasLeft();
    void windowStoredOffScreenComesBackOnScreen();
    void infoPanelShowsABusyResult();
    void queuedClickDoesNotReenterAHandler();
    void captionShowsTheConnection_data();
    void captionShowsTheConnection();
    void passwordPasteIsChecked_data();
    void passwordPasteIsChecked();
    void passwordIsNeverStored();
    void propertiesMenuRefreshesPasswordAndPage();
    void englishShowsTranslatedGroupCaptions();
    void languageMenuStoresTheChoiceAndAsksForARestart();
    void driverCreationFailureStillOpensTheWindow();
    void aboutBoxShowsTheProgramVersion();

private:
    QTemporaryDir FDir;
    TTempDataHome FDataHome;  // locale.ini of the language menu goes here
    TFakeMessageBoxes *FBoxes = nullptr;
};

void TestFmMain::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    FBoxes = new TFakeMessageBoxes;
    QFile::remove(FDir.filePath(QStringLiteral("settings.ini")));
    SetBenchSettingsFile(FDir.filePath(QStringLiteral("settings.ini")));
    ResetLanguageCache();
}

void TestFmMain::cleanup()
{
    delete FBoxes;
    FreeDriver();
}

void TestFmMain::firstStartShowsTheFirstGroupAtDesignSize()
{
    TfmMain window(FixtureGroups());
    QStringList expected;
    for (int i = 0; i < 11; ++i)
        expected << QStringLiteral("  %1. %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(GroupCaptions[i]);
    expected << QStringLiteral("  12. Kasvel");
    QCOMPARE(ListLines(window), expected);
    QCOMPARE(ShownGroup(window), 0);
    QCOMPARE(window.GetTabIndex(), 0);
    QCOMPARE(window.size(), QSize(745, 510));
    QCOMPARE(window.Pages().Count(), 12 + 5);
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestFmMain::storedGroupAndTab_data()
{
    QTest::addColumn<QString>("pageIndex");
    QTest::addColumn<QString>("tabIndex");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("tab");

    QTest::newRow("second group, last tab") << "1" << "2" << 1 << 2;
    QTest::newRow("group past the last") << "12" << "1" << 0 << 1;
    QTest::newRow("negative group") << "-1" << "1" << 0 << 1;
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
        settings->setValue(QStringLiteral("PageIndex"), pageIndex);
        settings->setValue(QStringLiteral("TabIndex"), tabIndex);
    }
    TfmMain window(FixtureGroups());
    QCOMPARE(ShownGroup(window), group);
    QCOMPARE(window.GetTabIndex(), tab);
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestFmMain::windowComesBackAsItWasLeft()
{
    {
        TfmMain window(FixtureGroups());
        window.findChild<QListWidget *>(QStringLiteral("ListBox"))->setCurrentRow(1);
        window.ShowPage(window.Pages().Items(3));  // the second group page follows the first group's two pages
        window.SetTab(2);
        window.resize(800, 550);
        window.move(20, 30);
        auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(6));
        page->edtText->setText(QStringLiteral("сохранено"));
        page->cbKind->setCurrentIndex(2);
    }
    TfmMain window(FixtureGroups());
    QCOMPARE(ShownGroup(window), 1);
    QCOMPARE(window.ShownPage(), window.Pages().Items(3));
    QCOMPARE(window.GetTabIndex(), 2);
    QCOMPARE(window.size(), QSize(800, 550));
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
        settings->setValue(QStringLiteral("MPLeft"), 5000);
        settings->setValue(QStringLiteral("MPTop"), -3000);
        settings->setValue(QStringLiteral("MPWidth"), 20000);
        settings->setValue(QStringLiteral("MPHeigth"), 500);
    }
    TfmMain window(FixtureGroups());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(window.frameGeometry().topLeft()));
    QCOMPARE(window.width(), screen.width());
    QCOMPARE(window.height(), 500);
}

void TestFmMain::infoPanelShowsABusyResult()
{
    TfmMain window(FixtureGroups());
    auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(1));
    Emulator().Script().QueueResults(TTarvinMethod::PrintString, {{80, {}}});
    page->btnRun->click();
    QCOMPARE(Field(window, "edtResult"), QStringLiteral("(80) Идет печать предыдущей команды"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+ мс$")).match(Field(window, "edtTime")).hasMatch());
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
    QCOMPARE(page->MaxDepth, 1);
}

void TestFmMain::captionShowsTheConnection_data()
{
    QTest::addColumn<int>("connectionType");
    QTest::addColumn<QString>("suffix");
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
    edit->clear();
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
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
    QCOMPARE(Field(window, "edtPassword"), QString::number(Driver().Password()));
    QVERIFY(FBoxes->Errors.isEmpty());
}

void TestFmMain::propertiesMenuRefreshesPasswordAndPage()
{
    Emulator().SetPropertiesDialog([](TEmulatorConnectionSettings &settings) {
        settings.Password = 5;
        return true;
    });
    TfmMain window(FixtureGroups());
    auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(1));
    page->Calls.clear();
    window.findChild<QAction *>(QStringLiteral("miShowProperties"))->trigger();
    QCOMPARE(Field(window, "edtPassword"), QStringLiteral("5"));
    QCOMPARE(page->Calls, QStringList({"UpdatePage Проба"}));
}

void TestFmMain::englishShowsTranslatedGroupCaptions()
{
    const QString localeDir = QCoreApplication::applicationDirPath() + QStringLiteral("/locale");
    InitTranslation(QStringLiteral("en"), localeDir);
    QStringList lines;
    {
        TfmMain window(FixtureGroups());
        lines = ListLines(window);
    }
    InitTranslation(QStringLiteral("ru"), localeDir);
    QCOMPARE(lines.first(), QStringLiteral("  01. Status"));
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
    QCOMPARE(file.value(QStringLiteral("Locale/Lang")).toString(), QStringLiteral("EN"));
    QFile::remove(GetLanguageParamsFileName());
}

void TestFmMain::driverCreationFailureStillOpensTheWindow()
{
    Emulator().Script().FailCreation(QStringLiteral("нет драйвера"));
    TfmMain window(FixtureGroups());
    QCOMPARE(FBoxes->Errors, QStringList({"Ошибка создания объекта драйвера: нет драйвера"}));
    QCOMPARE(ListLines(window).size(), 12);
    QCOMPARE(ShownGroup(window), 0);
    Emulator().Script().Clear();
    auto *page = qobject_cast<TFixturePage *>(window.Pages().Items(1));
    page->btnRun->click();  // the next action creates the driver
    QCOMPARE(Field(window, "edtResult"), QStringLiteral("(0) Ошибок нет"));
}

void TestFmMain::aboutBoxShowsTheProgramVersion()
{
    QStringList shown;
    SetModalRunner([&shown](QDialog *dialog) {
        shown << dialog->windowTitle();
        for (const char *name : {"edtDriverVersion", "edtTestVersion"})
            shown << dialog->findChild<QLineEdit *>(QLatin1String(name))->text();
        return int(QDialog::Accepted);
    });
    TfmMain window(FixtureGroups());
    window.findChild<QAction *>(QStringLiteral("miAbout"))->trigger();
    SetModalRunner({});
    QCOMPARE(shown, QStringList({"О программе", GetModuleVersion(), GetModuleVersion()}));
}

REGISTER_TEST(TestFmMain)
#include "tst_fmuMain.moc"
