#include "BenchPages.h"
#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "FakeMessageBoxes.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "TestRegistry.h"
#include "bench/core/fmuMain.h"
#include "bench/core/untDriver.h"
#include "fmuTabbedPage.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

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

// Fields that hold long texts show a typical one whole in the bench as it first starts: at its design
// size, grown only as far as its first page needs.
class TestPageFieldWidths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldShowsItsValueWhole_data();
    void fieldShowsItsValueWhole();
    void widenedPanelKeepsItsCaptionsNarrow();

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
    SetBenchSettingsFile(FDir.filePath(QStringLiteral("settings.ini")));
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
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("spin");  // a number set first, when the page asks for one
    QTest::addColumn<int>("number");
    QTest::newRow("answer") << "Команда" << "Передать" << "edtRxData" << "" << 0;
    QTest::newRow("error description") << "Brenvik" << "Получить описание ошибки" << "edtErrorDescription"
                                       << "edtErrorCode" << 1;
    QTest::newRow("register name") << "Регистры" << "Денежный регистр" << "edtRegName" << "seRegisterNumber" << 241;
}

void TestPageFieldWidths::fieldShowsItsValueWhole()
{
    QFETCH(QString, tab);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, spin);
    QFETCH(int, number);
    TfmMain window(BenchPageGroups());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TPage *page = ShowTab(window, tab);
    QVERIFY(page);
    if (!spin.isEmpty())
        page->findChild<QSpinBox *>(spin)->setValue(number);
    Click(page, button);
    QCoreApplication::processEvents();
    const auto *edit = page->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    const QString value = edit->text();
    QVERIFY(value.size() > 20);
    QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(value),
             qPrintable(QStringLiteral("%1: %2 < %3").arg(value).arg(edit->width()).arg(edit->fontMetrics().horizontalAdvance(value))));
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

REGISTER_TEST(TestPageFieldWidths)
#include "tst_PageFields.moc"
