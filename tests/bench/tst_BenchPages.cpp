#include "BenchPages.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "ModalDialogs.h"
#include "TestRegistry.h"
#include "bench/core/fmuMain.h"
#include "bench/core/untDriver.h"
#include "fmuFNAgent.h"
#include "fmuTabbedPage.h"
#include "untUtil.h"

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The bench with its real page groups on a small laptop's screen (1024 x 600), started on a fresh home:
// the window fits the screen, every page shows in it, and a second start brings them all back.
class TestBenchOnSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyPageFitsAndComesBack();

private:
    QTemporaryDir FDir;
    std::unique_ptr<TFakeMessageBoxes> FBoxes;
};

void TestBenchOnSmallScreen::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    // Pages that ask something at their first show are answered at once.
    SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    FBoxes = std::make_unique<TFakeMessageBoxes>();
    SetBenchSettingsFile(FDir.filePath(QStringLiteral("settings.ini")));
}

void TestBenchOnSmallScreen::cleanup()
{
    FBoxes.reset();
    FreeDriver();
    SetModalRunner({});
    SetBenchSettingsFile(QString());
}

void TestBenchOnSmallScreen::everyPageFitsAndComesBack()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1024, 600));
    int pages = 0;
    {
        TfmMain window(BenchPageGroups());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(screen.contains(window.frameGeometry()), qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
        const QSize started = window.size();
        auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
        for (int group = 0; group < list->count(); ++group) {
            list->setCurrentRow(group);
            auto *groupPage = qobject_cast<TfmTabbedPage *>(window.ShownPage());
            QVERIFY(groupPage);
            for (int tab = 0; tab < groupPage->PageControl()->count(); ++tab) {
                groupPage->PageControl()->setCurrentIndex(tab);
                const QString caption = groupPage->PageControl()->tabText(tab);
                TPage *page = groupPage->ActivePage();
                QVERIFY2(page, qPrintable(caption));
                ++pages;
                // A page larger than its tab scrolls there as a whole, with the tab's bars: no part of it
                // has an up and down bar of its own past the tab's right edge, out of sight until the
                // page is scrolled sideways.
                const auto *sheet = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
                QCoreApplication::processEvents();
                for (const QScrollBar *bar : page->findChildren<QScrollBar *>()) {
                    const QRect place(bar->mapTo(sheet->viewport(), QPoint(0, 0)), bar->size());
                    QVERIFY2(!bar->isVisible() || bar->orientation() == Qt::Horizontal
                                 || place.right() < sheet->viewport()->width(),
                             qPrintable(QStringLiteral("%1: a bar at %2, %3 past the tab's %4 x %5").arg(caption).arg(place.x()).arg(place.y())
                                            .arg(sheet->viewport()->width()).arg(sheet->viewport()->height())));
                }
            }
        }
        QCOMPARE(pages, 69);
        QCOMPARE(window.size(), started);
        QVERIFY(screen.contains(window.frameGeometry()));
        QCOMPARE(FBoxes->Errors, QStringList());
    }
    // The second start shows the group and tab left last; every page comes back from its settings.
    TfmMain window(BenchPageGroups());
    QCOMPARE(window.GetTabIndex(), 0);  // "Kasvel" has one tab
    QCOMPARE(window.findChild<QListWidget *>(QStringLiteral("ListBox"))->currentRow(), 11);
    for (int index = 0; index < window.Pages().Count(); ++index)
        QVERIFY(window.Pages().Items(index));
    QCOMPARE(FBoxes->Errors, QStringList());
}

REGISTER_TEST(TestBenchOnSmallScreen)

// A page found by another page before it was ever shown: "Операции ФН" sends the agent page's tags
// after an item, and the agent page, made then, holds what was set on it in an earlier run.
class TestBenchPageLookup : public QObject
{
    Q_OBJECT

private slots:
    void agentPageNeverShownSendsItsStoredSign();

private:
    QTemporaryDir FDir;
};

void TestBenchPageLookup::agentPageNeverShownSendsItsStoredSign()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    // A registered register with its shift open takes an item.
    MakeRegisterFiscal(*Emulator().DefaultRegister());
    TTarvin().OpenSession();
    TFakeMessageBoxes boxes;
    SetBenchSettingsFile(FDir.filePath(QStringLiteral("settings.ini")));
    {
        TfmMain window(BenchPageGroups());
        window.Pages().PageByClass<TfmFNAgent>()->findChild<QCheckBox *>(QStringLiteral("chkAgent1"))->setChecked(true);
    }
    {
        TfmMain window(BenchPageGroups());
        window.findChild<QListWidget *>(QStringLiteral("ListBox"))->setCurrentRow(2);  // "ФН чеки (ФФД 1.05-1.2)"
        auto *group = qobject_cast<TfmTabbedPage *>(window.ShownPage());
        QCOMPARE(group->PageControl()->tabText(6), QStringLiteral("Агент"));
        QCOMPARE(group->PageAt(6), nullptr);
        Driver();
        Emulator().Recorder().Clear();
        for (QPushButton *button : group->PageAt(0)->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Добавить позицию v2 + Агент*"))
                button->click();
        QStringList record;
        for (const QString &line : Emulator().Recorder().Lines())
            record << line.section(u' ', 1);  // without the control's number
        QVERIFY2(group->PageAt(6), qPrintable(record.join(u'\n')));
        const qsizetype sign = record.indexOf(QStringLiteral("set TagNumber := 1222"));
        QVERIFY2(sign >= 0, qPrintable(record.join(u'\n')));
        QCOMPARE(record.mid(sign, 4), QStringList({"set TagNumber := 1222", "set TagType := 0", "set TagValueInt := 2",
                                                  "call FNSendTagOperation = 0"}));
        QCOMPARE(boxes.Errors, QStringList());
    }
    FreeDriver();
    SetBenchSettingsFile(QString());
}

REGISTER_TEST(TestBenchPageLookup)
#include "tst_BenchPages.moc"
