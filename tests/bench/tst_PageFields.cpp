#include "BenchPages.h"
#include "ModalDialogs.h"
#include "PageHarness.h"
#include "TestRegistry.h"

#include <QFileDialog>
#include <QTest>

// Every file dialog of the pages offers what the page's form gives it: its filters and the extension
// it adds to a name typed without one.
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
    QTest::newRow("fonts") << "Шрифты" << "Загрузить шрифт...*" << "dlgOpen open: ; ext \"spf\"";
    QTest::newRow("firmware") << "Прошивка" << "..." << "dlgOpen open: *.bin;*.*; ext \"bin\"";
    QTest::newRow("SD card") << "SD-карта" << "Загрузить файл прошивки на SD-карту..." << "dlgOpen open: *.bin;*.*; ext \"bin\"";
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

#include "tst_PageFields.moc"
