#include "ApplicationFont.h"
#include "BenchPages.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "ListProbes.h"
#include "TestRegistry.h"
#include "bench/core/fmuMain.h"
#include "bench/core/untDriver.h"
#include "fmuTabbedPage.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Every file dialog of the pages offers what the page's form gives it: its filters and, for a file to
// save, the extension it adds to a name typed without one (a file opened keeps its own name).
class TestPageFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void dialogOffersItsFiltersAndExtension_data();
    void dialogOffersItsFiltersAndExtension();
};

void TestPageFileDialogs::dialogOffersItsFiltersAndExtension_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");  // name, mode: filters; default extension
    const QString text = QStringLiteral("Текстовые файлы (*.txt);Все файлы (*.*)");
    QTest::newRow("full status") << "Полное состояние" << "Сохранить" << "dlgSave save: " + text + "; ext \"\"";
    QTest::newRow("storage status") << "Состояние ФН" << "Сохранить..." << "dlgSave save: *.txt;*.*; ext \"txt\"";
    QTest::newRow("storage data") << "Данные" << "Сохранить в файл..."
                                  << "dlgSave save: Hex files (*.hex);Все файлы (*.*); ext \"\"";
    QTest::newRow("OFD") << "ОФД" << "Сохранить..." << "dlgSave save: *.txt;*.*; ext \"txt\"";
    QTest::newRow("storage archive") << "Архив ФН" << "Прочитать и сохранить архив ФН в файл..."
                                     << "SaveDialog save: Отчет о считывании ФД (*.crpt);Отчет о считывании ФД (*.txt); ext \"\"";
    QTest::newRow("text open") << "Текст" << "Открыть файл" << "dlgOpen open: " + text + "; ext \"\"";
    QTest::newRow("text save") << "Текст" << "Сохранить в файл" << "dlgSave save: " + text + "; ext \"\"";
    QTest::newRow("encodings open") << "Кодировки" << "Загрузить" << "dlgOpen open: " + text + "; ext \"\"";
    QTest::newRow("encodings save") << "Кодировки" << "Сохранить" << "dlgSave save: " + text + "; ext \"\"";
    QTest::newRow("picture") << "Изображение" << "Открыть файл" << "dlgOpen open: Bitmaps (*.bmp); ext \"\"";
    QTest::newRow("picture from file") << "Изображение из файла" << "Открыть" << "dlgOpen open: Bitmaps (*.bmp); ext \"\"";
    QTest::newRow("2D barcode") << "2D штрихкод" << "Открыть файл" << "dlgOpen open: ; ext \"\"";
    QTest::newRow("PDF417") << "PDF417" << "Открыть файл" << "dlgOpen open: ; ext \"\"";
    QTest::newRow("tables") << "Таблицы" << "..." << "dlgOpenFile save: CSV (*.csv);ALL (*.*); ext \"csv\"";
    QTest::newRow("fonts") << "Шрифты" << "Загрузить шрифт...*" << "dlgOpen open: ; ext \"\"";
    QTest::newRow("firmware") << "Прошивка" << "..." << "dlgOpen open: *.bin;*.*; ext \"\"";
    QTest::newRow("SD card") << "SD-карта" << "Загрузить файл прошивки на SD-карту..." << "dlgOpen open: *.bin;*.*; ext \"\"";
    QTest::newRow("Tolvane") << "Tolvane" << "Сохранить" << "dlgSave save: Текстовый файл (*.txt); ext \"txt\"";
}

void TestPageFileDialogs::dialogOffersItsFiltersAndExtension()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    TPageHarness h(BenchPageGroups(), page);
    QString seen;
    SetModalRunner([&seen](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        // A dialog given no filters offers Qt's own "any file".
        const QStringList filters = files->nameFilters() == QStringList({QFileDialog::tr("All Files (*)")})
                                        ? QStringList()
                                        : files->nameFilters();
        seen = QStringLiteral("%1 %2: %3; ext \"%4\"")
                   .arg(files->objectName(),
                        files->acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("save") : QStringLiteral("open"),
                        filters.join(u';'), files->defaultSuffix());
        return int(QDialog::Rejected);
    });
    QVERIFY(h.Press(button));
    QTEST(seen, "dialog");
    QCOMPARE(h.Boxes().Errors, QStringList());
}

REGISTER_TEST(TestPageFileDialogs)

namespace {

// A list shows its chosen text whole in the room the style gives it, or, given less room than its
// longest item needs, elided with the whole text as its tooltip.
QString CutListText(QComboBox *combo)
{
    const QString text = combo->currentText();
    const int advance = combo->fontMetrics().horizontalAdvance(DrawnListText(combo));
    const int room = ListTextRoom(combo);
    if (advance <= room)
        return QString();
    if (combo->width() < combo->sizeHint().width() && ToolTipShown(combo) == text)
        return QString();
    return QStringLiteral("QComboBox \"%1\" %2 px in %3 px of room, %4 wide of %5, tooltip \"%6\"")
        .arg(text).arg(advance).arg(room).arg(combo->width()).arg(combo->sizeHint().width()).arg(ToolTipShown(combo));
}

// A control shows its text whole: it is given at least the least size it asks for (or its most, where
// it is held smaller on purpose), and a wrapping label its lines' height.
QString CutText(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return CutListText(combo);
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        text = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(control))
        text = label->text();
    else if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractSpinBox *>(control))
        text = control->objectName();
    else
        return QString();
    const QSize least = control->minimumSizeHint().boundedTo(control->maximumSize());
    const auto *label = qobject_cast<const QLabel *>(control);
    const int height = label && label->wordWrap() ? label->heightForWidth(control->width()) : least.height();
    if (control->width() >= least.width() && control->height() >= height)
        return QString();
    return QStringLiteral("%1 \"%2\" %3 x %4 of %5 x %6")
        .arg(QString::fromLatin1(control->metaObject()->className()), text)
        .arg(control->width()).arg(control->height()).arg(least.width()).arg(height);
}

// What a window shows cut: its controls (the shown page's among them) each in one line.
QStringList CutTexts(const QWidget *window)
{
    QStringList cut;
    // Qt's own parts of a control (a spin box's edit, a tab bar's arrows) are the control's to lay out.
    for (QWidget *control : window->findChildren<QWidget *>())
        if (control->isVisible() && !control->objectName().startsWith(u"qt_")
            && !qobject_cast<const QTabBar *>(control->parentWidget()))
            if (const QString text = CutText(control); !text.isEmpty())
                cut << text;
    return cut;
}

} // namespace

// The bench as it first starts (at its design size, grown only as far as its first page needs), under
// the application's font and under a wider one: fields that hold long texts show a typical one whole,
// every page shows its captions, labels and fields whole (a page the window has no room for scrolls in
// its tab), the info panel its rows, and the group list can be widened to show every group name whole.
class TestPageFieldWidths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldShowsItsValueWhole_data();
    void fieldShowsItsValueWhole();
    void widenedPanelKeepsItsCaptionsNarrow();
    void everyPageShowsItsTextsWhole_data();
    void everyPageShowsItsTextsWhole();
    void everyListKeepsOneWidthInItsView_data();
    void everyListKeepsOneWidthInItsView();
    void pageIsLaidOutBeforeItIsFirstDrawn_data();
    void pageIsLaidOutBeforeItIsFirstDrawn();
    void groupListShowsItsNamesWhole_data();
    void groupListShowsItsNamesWhole();
    void firstStartShowsEveryGroupName_data();
    void firstStartShowsEveryGroupName();

private:
    // The page of that tab, shown in the window.
    static TPage *ShowTab(TfmMain &window, const QString &caption);
    static void Click(TPage *page, const QString &caption);

    QTemporaryDir FDir;
    std::unique_ptr<TFakeMessageBoxes> FBoxes;
};

void TestPageFieldWidths::init()
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    FBoxes = std::make_unique<TFakeMessageBoxes>();
    // Each case starts as the first start does: the window before it kept its own settings.
    const QString settings = FDir.filePath(QStringLiteral("settings.ini"));
    QFile::remove(settings);
    SetBenchSettingsFile(settings);
}

void TestPageFieldWidths::cleanup()
{
    FBoxes.reset();
    FreeDriver();
    SetModalRunner({});
    SetBenchSettingsFile(QString());
}

TPage *TestPageFieldWidths::ShowTab(TfmMain &window, const QString &caption)
{
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
    for (int group = 0; group < list->count(); ++group) {
        list->setCurrentRow(group);
        auto *groupPage = qobject_cast<TfmTabbedPage *>(window.ShownPage());
        for (int tab = 0; groupPage && tab < groupPage->PageControl()->count(); ++tab)
            if (groupPage->PageControl()->tabText(tab) == caption) {
                groupPage->PageControl()->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                return groupPage->ActivePage();
            }
    }
    return nullptr;
}

void TestPageFieldWidths::Click(TPage *page, const QString &caption)
{
    for (QPushButton *button : page->findChildren<QPushButton *>())
        if (button->text() == caption)
            button->click();
}

void TestPageFieldWidths::fieldShowsItsValueWhole_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("spin");  // a number set first, when the page asks for one
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("button");  // pressed for the value, or none: the value is typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("scale");  // the application's font, or one half as large again
    const QString key = QStringLiteral("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    for (const double scale : {1.0, 1.5}) {
        const char *font = scale == 1.0 ? "" : ", wider font";
        QTest::addRow("answer%s", font) << "Команда" << "edtRxData" << "" << 0 << "Передать" << "" << scale;
        QTest::addRow("error description%s", font) << "Brenvik" << "edtErrorDescription" << "edtErrorCode" << 1
                                                   << "Получить описание ошибки" << "" << scale;
        QTest::addRow("register name%s", font) << "Регистры" << "edtRegName" << "seRegisterNumber" << 241
                                               << "Денежный регистр" << "" << scale;
        QTest::addRow("authorization key%s", font) << "Авторизация" << "edtAuthKey" << "" << 0 << "" << key << scale;
        QTest::addRow("factory number%s", font) << "РНМ" << "edtSerial" << "" << 0 << "" << "98765432109876543210" << scale;
        QTest::addRow("registration number%s", font) << "РНМ" << "edtRNM" << "" << 0 << "Сгенерировать РНМ" << "" << scale;
    }
}

void TestPageFieldWidths::fieldShowsItsValueWhole()
{
    QFETCH(QString, tab);
    QFETCH(QString, field);
    QFETCH(QString, spin);
    QFETCH(int, number);
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(double, scale);
    const TApplicationFont font(scale);
    TfmMain window(BenchPageGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TPage *page = ShowTab(window, tab);
    QVERIFY(page);
    if (!spin.isEmpty())
        page->findChild<QSpinBox *>(spin)->setValue(number);
    auto *edit = page->findChild<QLineEdit *>(field);
    if (button.isEmpty())
        QTest::keyClicks(edit, typed);
    else
        Click(page, button);
    // The page lays out again for what it shows: the layouts' requests go round twice.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QWidget *control = page->findChild<QWidget *>(field);
    const QString value = edit ? edit->text() : qobject_cast<QLabel *>(control)->text();
    QVERIFY(value.size() >= 16);
    if (edit) {
        // Shown from its start, the field's right edge is past the value's last character.
        edit->setCursorPosition(0);
        edit->repaint();  // the field scrolls its text as it paints
        const int shown = edit->cursorPositionAt(QPoint(edit->width() - 1, edit->height() / 2));
        QVERIFY2(shown == value.size(), qPrintable(QStringLiteral("%1: %2 of %3 characters in %4 px").arg(value).arg(shown)
                                                       .arg(value.size()).arg(edit->width())));
    } else
        QCOMPARE(CutText(control), QString());
}

// A page whose panel grows with the window gives the room to its fields; the captions keep their width.
void TestPageFieldWidths::widenedPanelKeepsItsCaptionsNarrow()
{
    TfmMain window(BenchPageGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TPage *page = ShowTab(window, QStringLiteral("Brenvik"));
    QVERIFY(page);
    window.resize(window.width() + 500, window.height());
    QCoreApplication::processEvents();
    const auto *spin = page->findChild<QSpinBox *>(QStringLiteral("edtErrorCode"));
    const QLabel *caption = nullptr;
    for (const QLabel *label : page->findChildren<QLabel *>())
        if (label->buddy() == spin)
            caption = label;
    QVERIFY(caption);
    QVERIFY2(spin->x() - caption->sizeHint().width() < 30,
             qPrintable(QStringLiteral("caption %1 wide, field starts at %2").arg(caption->sizeHint().width()).arg(spin->x())));
}

void TestPageFieldWidths::everyPageShowsItsTextsWhole_data()
{
    AddFontRows();
}

void TestPageFieldWidths::everyPageShowsItsTextsWhole()
{
    QFETCH(double, scale);
    const TApplicationFont font(scale);
    TfmMain window(BenchPageGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList cut;
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
    for (int group = 0; group < list->count(); ++group) {
        list->setCurrentRow(group);
        auto *groupPage = qobject_cast<TfmTabbedPage *>(window.ShownPage());
        for (int tab = 0; tab < groupPage->PageControl()->count(); ++tab) {
            groupPage->PageControl()->setCurrentIndex(tab);
            // A page that changes its labels as it shows lays out again: the layouts' requests go round twice.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            for (const QString &text : CutTexts(&window))
                cut << groupPage->PageControl()->tabText(tab) + QStringLiteral(": ") + text;
        }
    }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    QCOMPARE(FBoxes->Errors, QStringList());
}

void TestPageFieldWidths::everyListKeepsOneWidthInItsView_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("family");  // empty: the application's
    QTest::newRow("application font") << 1.0 << "";
    QTest::newRow("one half as large again") << 1.5 << "";
    QTest::newRow("a family of wider characters") << 1.0 << "Noto Sans Mono";
}

// Every list of every page, stepped through all its items with the keys as a user does: the width it
// asks for (least and preferred) and its place on the page stay what they were, its chosen text is whole
// or elided with the whole text as its tooltip, and scrolled to, it lies in its view.
void TestPageFieldWidths::everyListKeepsOneWidthInItsView()
{
    QFETCH(double, scale);
    QFETCH(QString, family);
    const TApplicationFont font(scale);
    std::optional<TApplicationFamily> wider;
    if (!family.isEmpty()) {
        wider.emplace(family);
        QCOMPARE(QFontInfo(QApplication::font()).family(), family);
        const QString sample = QStringLiteral("Ур. коррекц. ошибок, 0-3:");
        QVERIFY(QFontMetrics(QApplication::font()).horizontalAdvance(sample)
                > QFontMetrics(wider->Before()).horizontalAdvance(sample));
    }
    TfmMain window(BenchPageGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList faults;
    int lists = 0;
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
    for (int group = 0; group < list->count(); ++group) {
        list->setCurrentRow(group);
        auto *groupPage = qobject_cast<TfmTabbedPage *>(window.ShownPage());
        for (int tab = 0; tab < groupPage->PageControl()->count(); ++tab) {
            groupPage->PageControl()->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            const QString page = groupPage->PageControl()->tabText(tab);
            for (QComboBox *combo : groupPage->ActivePage()->findChildren<QComboBox *>()) {
                if (!combo->isVisible())
                    continue;
                ++lists;
                const QString name = page + QStringLiteral(": ") + combo->objectName();
                const int before = combo->currentIndex();
                QWidget *sheet = groupPage->ActivePage();
                const auto asked = [combo, sheet] {
                    // A list that adjusts its size (on a timer of its own) takes its size hint outside its
                    // layout, which puts it back on the layout request it posted: the place is the
                    // layout's once what was posted has run, the requests going up a layout at a time.
                    for (int round = 0; round < 4; ++round)
                        QCoreApplication::sendPostedEvents();
                    const QRect place(combo->mapTo(sheet, QPoint(0, 0)), combo->size());
                    return QStringLiteral("%1 to %2 px at %3,%4 %5 x %6")
                        .arg(combo->minimumSizeHint().expandedTo(combo->minimumSize()).width())
                        .arg(combo->sizeHint().width()).arg(place.x()).arg(place.y()).arg(place.width())
                        .arg(place.height());
                };
                const QString first = asked();
                // Each key press is one step; at the list's end a key moves nothing.
                const auto step = [&](Qt::Key key) {
                    const int from = combo->currentIndex();
                    QTest::keyClick(combo, key);
                    QCoreApplication::processEvents();
                    QCoreApplication::processEvents();
                    if (asked() != first)
                        faults << QStringLiteral("%1: %2 at item %3, %4 at first").arg(name, asked())
                                      .arg(combo->currentIndex()).arg(first);
                    if (const QString cut = CutListText(combo); !cut.isEmpty())
                        faults << name + QStringLiteral(": ") + cut;
                    return combo->currentIndex() != from;
                };
                combo->setFocus();
                while (step(Qt::Key_Up)) {
                }
                while (step(Qt::Key_Down)) {
                }
                while (combo->currentIndex() > before && step(Qt::Key_Up)) {
                }
                QScrollArea *area = nullptr;
                for (QWidget *up = combo->parentWidget(); up && !area; up = up->parentWidget())
                    area = qobject_cast<QScrollArea *>(up);
                if (!area)
                    continue;
                // The page settles as its events run (a list's size is adjusted on a timer): it is given
                // the time it takes to come into view.
                const auto shown = [combo, area] {
                    area->ensureWidgetVisible(combo, 0, 0);
                    return QRect(combo->mapTo(area->viewport(), QPoint(0, 0)), combo->size());
                };
                if (!QTest::qWaitFor([&] { return area->viewport()->rect().contains(shown()); }))
                    faults << QStringLiteral("%1: at %2, %3 px wide in a view %4 px wide").arg(name).arg(shown().x())
                                  .arg(shown().width()).arg(area->viewport()->width());
            }
        }
    }
    QVERIFY(lists > 0);
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

namespace {

// Where each control of a window was when it was first drawn, relative to the window.
class TFirstPaints : public QObject
{
public:
    explicit TFirstPaints(QWidget *window) : FWindow(window) { qApp->installEventFilter(this); }
    ~TFirstPaints() override { qApp->removeEventFilter(this); }

    QHash<QWidget *, QRect> Places;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->window() == FWindow && !Places.contains(widget))
                Places.insert(widget, QRect(widget->mapTo(FWindow, QPoint(0, 0)), widget->size()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *FWindow;
};

} // namespace

void TestPageFieldWidths::pageIsLaidOutBeforeItIsFirstDrawn_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("tab");
    QTest::newRow("receipt attributes") << "ФН чеки (ФФД 1.05-1.2)" << "Атрибуты чека";
    QTest::newRow("storage operation") << "ФН чеки (ФФД 1.05-1.2)" << "Операции ФН";
    QTest::newRow("correction receipt") << "ФН чеки (ФФД 1.05-1.2)" << "Чек коррекции (ФФД 1.05)";
    QTest::newRow("fiscalization") << "ФН сервис" << "Фискализация ФН";
}

// A page first opened is drawn laid out: each of its controls is first drawn where it stays.
void TestPageFieldWidths::pageIsLaidOutBeforeItIsFirstDrawn()
{
    QFETCH(QString, group);
    QFETCH(QString, tab);
    TfmMain window(BenchPageGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
    const QList<QListWidgetItem *> rows = list->findItems(group, Qt::MatchEndsWith);
    QCOMPARE(rows.size(), 1);
    list->setCurrentItem(rows.first());
    QCoreApplication::processEvents();
    auto *groupPage = qobject_cast<TfmTabbedPage *>(window.ShownPage());
    int index = -1;
    for (int i = 0; i < groupPage->PageControl()->count(); ++i)
        if (groupPage->PageControl()->tabText(i) == tab)
            index = i;
    QVERIFY(index >= 0);
    TFirstPaints paints(&window);
    groupPage->PageControl()->setCurrentIndex(index);
    TPage *page = groupPage->ActivePage();
    QVERIFY(page);
    QTRY_VERIFY(!paints.Places.isEmpty());
    // The layouts' requests go round twice.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QStringList moved;
    for (auto place = paints.Places.cbegin(); place != paints.Places.cend(); ++place)
        if (page->isAncestorOf(place.key()) && !place.key()->objectName().isEmpty()) {
            const QRect now(place.key()->mapTo(&window, QPoint(0, 0)), place.key()->size());
            if (now != place.value())
                moved << QStringLiteral("%1 drawn at %2,%3 %4 x %5, laid out at %6,%7 %8 x %9")
                             .arg(place.key()->objectName()).arg(place.value().x()).arg(place.value().y())
                             .arg(place.value().width()).arg(place.value().height()).arg(now.x()).arg(now.y())
                             .arg(now.width()).arg(now.height());
        }
    QVERIFY(!paints.Places.isEmpty());
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(u'\n')));
}

void TestPageFieldWidths::groupListShowsItsNamesWhole_data()
{
    AddFontRows();
}

void TestPageFieldWidths::groupListShowsItsNamesWhole()
{
    QFETCH(double, scale);
    const TApplicationFont font(scale);
    TfmMain window(BenchPageGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
    auto *splitter = window.findChild<QSplitter *>(QStringLiteral("Splitter"));
    // The user drags the splitter as far as it goes; the window is as wide as the screen.
    window.resize(QGuiApplication::primaryScreen()->availableGeometry().width(), window.height());
    splitter->setSizes({2000, 1});
    QCoreApplication::processEvents();
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        const QString name = list->item(row)->text();
        const int advance = list->fontMetrics().horizontalAdvance(name);
        QVERIFY2(item.x() + advance <= list->viewport()->width() && item.height() >= list->fontMetrics().height(),
                 qPrintable(QStringLiteral("%1: %2 x %3 in a list %4 wide").arg(name).arg(item.width()).arg(item.height())
                                .arg(list->viewport()->width())));
    }
}

void TestPageFieldWidths::firstStartShowsEveryGroupName_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("family");  // empty: the application's
    QTest::newRow("application font") << 1.0 << "";
    QTest::newRow("one half as large again") << 1.5 << "";
    QTest::newRow("a family of taller lines") << 1.0 << "Noto Sans Mono";
}

// The first start grows the window for every group's name, in width and in lines: the list shows all
// of them without a scroll bar under a larger font and under a family whose lines are taller.
void TestPageFieldWidths::firstStartShowsEveryGroupName()
{
    QFETCH(double, scale);
    QFETCH(QString, family);
    const TApplicationFont font(scale);
    std::optional<TApplicationFamily> taller;
    if (!family.isEmpty()) {
        taller.emplace(family);
        QCOMPARE(QFontInfo(QApplication::font()).family(), family);
        QVERIFY(QFontMetrics(QApplication::font()).height() > QFontMetrics(taller->Before()).height());
    }
    TfmMain window(BenchPageGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBox"));
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    QVERIFY2(last.bottom() < list->viewport()->height() && !list->verticalScrollBar()->isVisible(),
             qPrintable(QStringLiteral("the last name ends at %1 in a list %2 high, the window %3 x %4")
                            .arg(last.bottom()).arg(list->viewport()->height()).arg(window.width()).arg(window.height())));
}

REGISTER_TEST(TestPageFieldWidths)
#include "tst_PageFields.moc"
