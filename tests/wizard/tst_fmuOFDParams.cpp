/*
 * Tests the page that collects the operator (ОФД) settings and fills them from XML templates.
 * TOFDFixture sets up the emulator and the global driver, points the templates folder at a
 * temporary directory and starts each test from fresh registration parameters with the link on and
 * FFD 2. The checks test fills every field with Fill, spoils the one field its row names and calls
 * Next. It then expects the row's error or the stored values, and never a WriteTable call. The two
 * template tests put files in the templates folder and pick them from the page's combo box.
 */
#include "Emulator.h"
#include "ErrorText.h"
#include "FakeMessageBoxes.h"
#include "FakeWizardWindow.h"
#include "OFDTemplates.h"
#include "TestRegistry.h"
#include "fmuOFDParams.h"
#include "fmuUserParams.h"
#include "wizard/untDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Set up on construction and undone on destruction in each test. The members are built before the
// constructor body runs, so Data.path() is already valid when the constructor passes it to
// SetTemplatesDataFolder.
struct TOFDFixture
{
    TOFDFixture()
    {
        Emulator().Reset();
        RegisterEmulatedTarvin();
        CreateGlobalDriver();
        // The templates folder points into the temporary directory, and the destructor sets it
        // back to an empty string after the test.
        SetTemplatesDataFolder(Data.path());
        // A fresh TRegParams starts OFDPort and PortKM at 0, which the checks test relies on after
        // a refusal.
        Controller().RegParams = TRegParams();
        Controller().RegParams.OFDEnabled = true;
        Controller().RegParams.FFD = 2;
        Controller().IsOFDSettingMode = false;
    }
    ~TOFDFixture()
    {
        FreeGlobalDriver();
        SetTemplatesDataFolder(QString());
    }

    QTemporaryDir Data;
    TFakeWizardWindow Window;
    TFakeMessageBoxes Boxes;
};

QLineEdit *Edit(QWidget *page, const char *name)
{
    return page->findChild<QLineEdit *>(QLatin1String(name));
}

// Every value here passes all checks, as the "all filled" row shows: the INN has a valid checksum
// and both ports lie in 1..65535.
void Fill(QWidget *page)
{
    Edit(page, "edtOFDServer")->setText(QStringLiteral("ofd.example"));
    Edit(page, "edtOFDPort")->setText(QStringLiteral("7777"));
    Edit(page, "edtOFDName")->setText(QStringLiteral("ОФД-Я"));
    Edit(page, "edtOFDUrl")->setText(QStringLiteral("ofd.example.ru"));
    Edit(page, "edtINNOFD")->setText(QStringLiteral("7704358518"));
    Edit(page, "edtTaxOfficeURL")->setText(QStringLiteral("www.nalog.gov.ru"));
    Edit(page, "edtServerKM")->setText(QStringLiteral("km.example"));
    Edit(page, "edtPortKM")->setText(QStringLiteral("7790"));
    Edit(page, "edtSenderEmail")->setText(QStringLiteral("shop@mail.ru"));
}

} // namespace

// The operator page: its checks in order, and the templates it lists and puts back.
class TestOFDParamsPage : public QObject
{
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void templateChosenThenTheFirstItemRestores();
    void fileWithoutOperatorSettingsSaysSo();
};

void TestOFDParamsPage::checks_data()
{
    // An empty field leaves Fill's values as they are. ffd and enabled set the registration
    // parameters before the page is shown.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("ffd");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("error");
    QTest::newRow("all filled") << "" << "" << 2 << true << "";
    QTest::newRow("no server") << "edtOFDServer" << "" << 2 << true << "Введите значение \"Сервер ОФД\"!";
    // With the link off the server is not required, and neither is a valid OFD port (the 70000
    // row).
    QTest::newRow("no server, link off") << "edtOFDServer" << "" << 2 << false << "";
    QTest::newRow("another tax site, cancelled") << "edtTaxOfficeURL" << "nalog.example" << 2 << true
                                                 << "Исправьте URL налогового органа";
    QTest::newRow("INN with a letter") << "edtINNOFD" << "12a" << 2 << true << "Ошибка в ИНН ОФД";
    QTest::newRow("INN with a bad checksum") << "edtINNOFD" << "7704358519" << 2 << true << "ИНН ОФД не валидный!";
    // FFD 4 requires the marking server port, while with FFD 2 the marking port is not checked at
    // all, as the 99999 row shows.
    QTest::newRow("1.2 without the marking port") << "edtPortKM" << "" << 4 << true << "Введите значение \"Порт сервера KM\"!";
    // The OFD port must lie between 1 and 65535: 0 and 65536 are refused and 65535 passes.
    QTest::newRow("port 0") << "edtOFDPort" << "0" << 2 << true << "Некорректное значение в поле \"Порт сервера ОФД\"";
    QTest::newRow("port 65536") << "edtOFDPort" << "65536" << 2 << true << "Некорректное значение в поле \"Порт сервера ОФД\"";
    QTest::newRow("port 65535") << "edtOFDPort" << "65535" << 2 << true << "";
    QTest::newRow("port 70000, link off: never written") << "edtOFDPort" << "70000" << 2 << false << "";
    QTest::newRow("marking port 0") << "edtPortKM" << "0" << 4 << true << "Некорректное значение в поле \"Порт сервера KM\"";
    QTest::newRow("marking port 65536") << "edtPortKM" << "65536" << 4 << true
                                        << "Некорректное значение в поле \"Порт сервера KM\"";
    QTest::newRow("marking port with a letter") << "edtPortKM" << "77a" << 4 << true
                                                << "Некорректное значение в поле \"Порт сервера KM\"";
    QTest::newRow("marking port 65535") << "edtPortKM" << "65535" << 4 << true << "";
    QTest::newRow("marking port 99999, format 1.05: never written") << "edtPortKM" << "99999" << 2 << true << "";
    QTest::newRow("bad e-mail") << "edtSenderEmail" << "shop@" << 2 << true << "Введен некорректный E-mail отправителя";
}

void TestOFDParamsPage::checks()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, ffd);
    QFETCH(bool, enabled);
    QFETCH(QString, error);
    TOFDFixture f;
    Controller().RegParams.FFD = ffd;
    Controller().RegParams.OFDEnabled = enabled;
    TfmOFDParams page;
    page.FormShow();
    Fill(&page);
    if (!field.isEmpty())
        Edit(&page, field.toLatin1().constData())->setText(value);
    // The recorder is cleared so only the calls made by Next are checked below.
    Emulator().Recorder().Clear();
    QCOMPARE(ErrorOf([&] { page.Next(); }), error);
    // The page only collects what the registration writes later: a refusal leaves that as it was.
    QVERIFY(!Emulator().Recorder().Lines(TCallRecorder::TKind::Call).join(u'\n').contains(QStringLiteral("WriteTable")));
    if (!error.isEmpty()) {
        // After a refusal both ports are still 0 from the fixture, so nothing entered on the page
        // was stored.
        QCOMPARE(Controller().RegParams.OFDPort, 0);
        QCOMPARE(Controller().RegParams.PortKM, 0);
        return;
    }
    QCOMPARE(Controller().RegParams.OFDINN, "7704358518");
    // The stored port is the edit's text as an integer, for example 65535 for the "port 65535"
    // row.
    QCOMPARE(Controller().RegParams.OFDPort, Edit(&page, "edtOFDPort")->text().toInt());
    QCOMPARE(Controller().NextPageClass, PageClass<TfmUserParams>());
}

void TestOFDParamsPage::templateChosenThenTheFirstItemRestores()
{
    TOFDFixture f;
    // The fixture has just pointed the templates data folder at the temporary directory, so the
    // templates are written there.
    const QString folder = TemplatesFolder();
    QVERIFY(QDir().mkpath(folder));
    // The nine values follow the order of the page's fields in Fill: server, port, name, URL, INN,
    // tax office URL, marking server, marking port, sender e-mail.
    SaveOFDTemplate(folder + QStringLiteral("/Другой.xml"),
                    {"other.example", "8888", "Другой", "other.ru", "7728168971", "www.nalog.gov.ru", "", "", "a@b"});
    SaveOFDTemplate(folder + QStringLiteral("/ЯРУС (ОФД-Я).xml"),
                    {"ofd.example", "7777", "ЯРУС", "ofd.ru", "7704358518", "www.nalog.gov.ru", "", "", "a@b"});
    TfmOFDParams page;
    page.FormShow();
    auto *list = page.findChild<QComboBox *>(QStringLiteral("cbTemplate"));
    // The list shows the placeholder plus one item for each template file, named by the file name
    // without ".xml". Index 2 is the "Другой" template, as the checks after the selection show.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(0), "--Выбрать шаблон--");
    QCOMPARE(list->itemText(1), "ЯРУС (ОФД-Я)");
    const QString shown = Edit(&page, "edtOFDName")->text();
    list->setCurrentIndex(2);
    QCOMPARE(Edit(&page, "edtOFDName")->text(), "Другой");
    QCOMPARE(Edit(&page, "edtOFDPort")->text(), "8888");
    // Going back to the placeholder puts back the values shown before any template was chosen.
    list->setCurrentIndex(0);
    QCOMPARE(Edit(&page, "edtOFDName")->text(), shown);
    QVERIFY(f.Boxes.Errors.isEmpty());
}

void TestOFDParamsPage::fileWithoutOperatorSettingsSaysSo()
{
    TOFDFixture f;
    const QString folder = TemplatesFolder();
    QVERIFY(QDir().mkpath(folder));
    QFile other(folder + QStringLiteral("/Настройки.xml"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    // The file is well-formed XML but has no OFDParams element, so choosing it leaves the fields
    // alone and reports the file's native path.
    other.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings><OFDName>Чужой</OFDName></Settings>\n");
    other.close();
    TfmOFDParams page;
    page.FormShow();
    const QString shown = Edit(&page, "edtOFDName")->text();
    page.findChild<QComboBox *>(QStringLiteral("cbTemplate"))->setCurrentIndex(1);
    QCOMPARE(Edit(&page, "edtOFDName")->text(), shown);
    QCOMPARE(f.Boxes.Errors, QStringList{QStringLiteral("В файле нет настроек ОФД (элемент \"OFDParams\"): ")
                                         + QDir::toNativeSeparators(other.fileName())});
}

REGISTER_TEST(TestOFDParamsPage)
#include "tst_fmuOFDParams.moc"
