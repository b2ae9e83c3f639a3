/*
 * Drives the page "Запросы" against the emulated register and checks what a button press leaves:
 * the recorded property sets and calls, the memo, the buttons' enabled state and the error boxes.
 * buttons runs a press table from AddPressRows, and each press starts from a memo holding
 * "earlier". The other tests queue failing answers or failing property reads in the script, to
 * show where each button stops and which lines it keeps. DeviceFlags is the flag block the factory
 * register gives both status buttons.
 */
#include "Emulator.h"
#include "PageHarness.h"
#include "StatusFsPages.h"
#include "TestRegistry.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct TDeviceStatusPage : TPageHarness
{
    // Opens the page by its caption among the same page groups as the other status pages.
    TDeviceStatusPage() : TPageHarness(StatusFsPageGroups(), QStringLiteral("Запросы")) {}
};

// The header value 0692h is 6*256 + 9*16 + 2 = 1682, printed in both bases; five of the lines read
// [да].
const char *const DeviceFlags =
    " ----------------------------------------\n"
    " Флагикассовой техники     : 0692h, 1682\n"
    " ----------------------------------------\n"
    " Увеличенная точность количества  : [да]\n"
    " Бумага на выходе из накопителя   : [нет]\n"
    " Бумага на входе в накопитель     : [нет]\n"
    " Денежный ящик открыт             : [нет]\n"
    " Крышка корпуса поднята           : [да]\n"
    " Рычаг термоголовки чека опущен   : [да]\n"
    " Рычаг термоголовки журнала опущен: [нет]\n"
    " Оптический датчик чека           : [да]\n"
    " Оптический датчик журнала        : [нет]\n"
    " 2 знака после запятой в цене     : [да]\n"
    " Нижний датчик ПД                 : [нет]\n"
    " Верхний датчик ПД                : [нет]\n"
    " Рулон чековой ленты              : [да]\n"
    " Рулон контрольной ленты          : [нет]\n";

} // namespace

// The page "Запросы": what each button calls, and what the memo then shows.
class TestDeviceStatusPage : public QObject
{
    Q_OBJECT

private slots:
    void pageHasItsControls();
    void buttons_data();
    void buttons();
    void failingFirstCallLeavesAnEmptyMemoAndTheButtonsOn_data();
    void failingFirstCallLeavesAnEmptyMemoAndTheButtonsOn();
    void aFailingReadKeepsTheLinesAlreadyWritten();
    void modelParamsStopAtTheFirstFailingRead();
    void newerLayoutModelShowsTheBrenvikRows();
    void errorListStopsAtTheFirstFailingRead();
    void serialNumberIsShownEvenWhenTheReadFails();
};

void TestDeviceStatusPage::pageHasItsControls()
{
    // The nine captions are checked in order, along with the memo being read-only in a fixed-pitch
    // font, which keeps the aligned columns of every listing readable.
    TDeviceStatusPage h;
    QCOMPARE(h.Page()->objectName(), QStringLiteral("fmDeviceStatus"));
    QCOMPARE(h.Page()->windowTitle(), QStringLiteral("Запросы"));
    QCOMPARE(h.Captions(), QStringList({"Длинный запрос", "Краткий запрос", "Параметры устройства",
                                        "Параметры модели", "Описания ошибок", "Версия драйвера",
                                        "Сбросить состояние", "Таблицы...", "Заводской номер"}));
    QCOMPARE(h.Button("Длинный запрос")->objectName(), QStringLiteral("btnEcrStatus"));
    // Tooltips are checked both ways: "Таблицы..." carries a method name, and "Параметры модели"
    // has none.
    QCOMPARE(h.Button("Таблицы...")->toolTip(), QStringLiteral("ShowTablesDlg"));
    QVERIFY(h.Button("Параметры модели")->toolTip().isEmpty());
    auto *memo = h.Page()->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
    QVERIFY(memo && memo->isReadOnly());
    QVERIFY(memo->font().fixedPitch());
}

// The emulated register as it leaves the factory: a fiscal storage model (so no fiscal-memory
// blocks) of the older table layout (model parameter 28 false: no Brenvik rows), its clock at the
// test's time.
void TestDeviceStatusPage::buttons_data()
{
    // After its status call, the long status reads model parameters 71, 28 and 57, in that order,
    // each as a set of the number followed by a read.
    const QStringList capsLong = {"set ModelParamNumber := 71", "call ReadModelParamValue = 0",
                                  "set ModelParamNumber := 28", "call ReadModelParamValue = 0",
                                  "set ModelParamNumber := 57", "call ReadModelParamValue = 0"};
    // The short status reads parameters 32, 50 and 71 instead.
    const QStringList capsShort = {"set ModelParamNumber := 32", "call ReadModelParamValue = 0",
                                   "set ModelParamNumber := 50", "call ReadModelParamValue = 0",
                                   "set ModelParamNumber := 71", "call ReadModelParamValue = 0"};
    // Each row holds the caption, the record the press must leave and the memo text after it.
    // "Версия драйвера" has an empty record, so it makes no call to the register.
    AddPressRows({
        {"Длинный запрос", QStringList{"call GetECRStatus = 0"} + capsLong,
         QStringLiteral("\n"
                        " ----------------------------------------\n"
                        " Запрос состояния:\n"
                        " ----------------------------------------\n"
                        " Режим: \n"
                        "  4, Закрытая смена\n"
                        " ----------------------------------------\n"
                        " Версия ПО                 : D.4\n"
                        " Сборка ПО                 : 22145\n"
                        " Дата ПО                   : 01.06.2026\n"
                        " ----------------------------------------\n"
                        " Подрежим                  : 0, Бумага есть\n"
                        " Статус режима             : 0\n"
                        " Номер ККМ в зале          : 1\n"
                        " Номер документа           : 1\n"
                        " Интерфейс подключения     : 0, RS-232\n"
                        " Последняя закрытая смена  : 0\n"
                        " Дата                      : 01.06.2026\n"
                        " Время                     : 12:00:00\n"
                        " Заводской номер           : не введен\n"
                        " ИНН                       : не задан\n")
             + DeviceFlags + " ----------------------------------------"},
        {"Краткий запрос", QStringList{"call GetShortECRStatus = 0"} + capsShort,
         QStringLiteral("\n"
                        " ----------------------------------------\n"
                        " Краткий запрос состояния:\n"
                        " ----------------------------------------\n"
                        " Режим: \n"
                        " 4, Закрытая смена\n"
                        " ----------------------------------------\n"
                        " Подрежим                  : 0, Бумага есть\n"
                        " Статус режима             : 0\n"
                        " Количество операций в чеке: 0\n"
                        " Напряжение батареи, В     : 3,05\n"
                        " Напряжение источника, В   : 24,10\n"
                        " Предыдущий режим ККТ      : 4\n"
                        " Температура ТПГ           : 28\n"
                        " Результат последней печати: 0\n")
             + DeviceFlags + " ----------------------------------------"},
        {"Параметры устройства", {"call GetDeviceMetrics = 0"},
         "\n"
         " ----------------------------------------\n"
         " Параметры принтера:\n"
         " ----------------------------------------\n"
         " Кодовая страница    : 0, Русский\n"
         " Описание устройства : ЭМУЛЯТОР-Ф 04\n"
         " Версия протокола    : 1\n"
         " Подверсия протокола : 2\n"
         " Тип устройства      : 0\n"
         " Подтип устройства   : 0\n"
         " Модель устройства   : 45"},
        {"Версия драйвера", {},
         "\n"
         " ----------------------------------------\n"
         " Версия драйвера:\n"
         " ----------------------------------------\n"
         " Версия        : 4\n"
         " Подверсия     : 15\n"
         " Релиз         : 0\n"
         " Сборка        : 620\n"
         " Полная версия : 4.15.0.620"},
        // The reset leaves the memo as it was.
        {"Сбросить состояние", {"call ResetECR = 0"}, "earlier"},
        {"Заводской номер", {"call ReadSerialNumber = 0"}, " Заводской номер           : не введен"},
    });
}

void TestDeviceStatusPage::buttons()
{
    // A memo holding "earlier" lets the reset row show the memo left untouched, while every other
    // row shows it replaced.
    QFETCH(TPress, press);
    TDeviceStatusPage h;
    h.SetMemo({"earlier"});
    h.Verify(press);
}

// Model parameters and the error list also start with GetDeviceMetrics, so failing that call is
// their first failure too.
void TestDeviceStatusPage::failingFirstCallLeavesAnEmptyMemoAndTheButtonsOn_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("method");
    QTest::newRow("long status") << "Длинный запрос" << int(TTarvinMethod::GetECRStatus);
    QTest::newRow("short status") << "Краткий запрос" << int(TTarvinMethod::GetShortECRStatus);
    QTest::newRow("device metrics") << "Параметры устройства" << int(TTarvinMethod::GetDeviceMetrics);
    QTest::newRow("model params") << "Параметры модели" << int(TTarvinMethod::GetDeviceMetrics);
    QTest::newRow("error list") << "Описания ошибок" << int(TTarvinMethod::GetDeviceMetrics);
}

void TestDeviceStatusPage::failingFirstCallLeavesAnEmptyMemoAndTheButtonsOn()
{
    QFETCH(QString, caption);
    QFETCH(int, method);
    TDeviceStatusPage h;
    h.SetMemo({"earlier"});
    // One answer of 80 is queued for the first call. The test then expects that single call, a
    // memo emptied of "earlier", the buttons enabled again and no error box.
    h.Script().QueueResults(TTarvinMethod(method), {{80, {}}});
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Calls().size(), 1);
    QVERIFY(h.Calls().constFirst().endsWith(QLatin1String(" = 80")));
    QCOMPARE(h.Memo(), QStringList());
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

// Each value is read as its line is written: the control failing on one keeps the lines before it.
void TestDeviceStatusPage::aFailingReadKeepsTheLinesAlreadyWritten()
{
    TDeviceStatusPage h;
    // Only the first read of ECRSoftDate fails. The memo keeps the lines written up to "Сборка
    // ПО", one error box is shown, and the buttons come back on.
    h.Script().FailProperty(TarvinDispId::ECRSoftDate, {OleStatus::E_FAIL, QStringLiteral("Сбой чтения")}, 1);
    QVERIFY(h.Press("Длинный запрос"));
    QCOMPARE(h.MemoText(), QStringLiteral("\n"
                                          " ----------------------------------------\n"
                                          " Запрос состояния:\n"
                                          " ----------------------------------------\n"
                                          " Режим: \n"
                                          "  4, Закрытая смена\n"
                                          " ----------------------------------------\n"
                                          " Версия ПО                 : D.4\n"
                                          " Сборка ПО                 : 22145"));
    QCOMPARE(h.Boxes().Errors.size(), 1);
    QVERIFY(h.ButtonsEnabled());
}

void TestDeviceStatusPage::modelParamsStopAtTheFirstFailingRead()
{
    TDeviceStatusPage h;
    // The third ReadModelParam answers 93. Each index is set before its read and there is no read
    // after the failure. The two successful reads show as lines numbered 1 and 2, although the
    // index starts at 0.
    h.Script().QueueResults(TTarvinMethod::ReadModelParam, {{0, {}}, {0, {}}, {93, {}}});
    QVERIFY(h.Press("Параметры модели"));
    QCOMPARE(h.Record(), QStringList({"call GetDeviceMetrics = 0", "set ModelParamIndex := 0",
                                      "call ReadModelParam = 0", "set ModelParamIndex := 1",
                                      "call ReadModelParam = 0", "set ModelParamIndex := 2",
                                      "call ReadModelParam = 93"}));
    QCOMPARE(h.MemoText(), QStringLiteral("\n"
                                          " ----------------------------------------\n"
                                          " Параметры Модели:\n"
                                          " ----------------------------------------\n"
                                          "    1. Датчик контрольной ленты              : [да]\n"
                                          "    2. Оптический датчик контрольной ленты   : [да]"));
    QVERIFY(h.ButtonsEnabled());
}

// Model parameter 28 of a model with the newer table layout adds the Brenvik rows to the long status.
void TestDeviceStatusPage::newerLayoutModelShowsTheBrenvikRows()
{
    TDeviceStatusPage h;
    // The reset after the page is made swaps the register for the "fs-new" profile; the last four
    // memo lines then hold the extended block.
    Emulator().Reset(ModelProfile(QStringLiteral("fs-new")));
    QVERIFY(h.Press("Длинный запрос"));
    QCOMPARE(h.Memo().mid(h.Memo().size() - 4), QStringList({" ----------------------------------------",
                                                             " Режим АСПД                       : [нет]",
                                                             " Блокировка ККТ по неверному паролю НИ: [нет]",
                                                             " ----------------------------------------"}));
}

void TestDeviceStatusPage::errorListStopsAtTheFirstFailingRead()
{
    TDeviceStatusPage h;
    // The second ReadErrorDescription answers -1, so with ErrorCode counting from 0, only error
    // 0's line is written, as " 00: Ошибок нет".
    h.Script().QueueResults(TTarvinMethod::ReadErrorDescription, {{0, {}}, {-1, {}}});
    QVERIFY(h.Press("Описания ошибок"));
    QCOMPARE(h.Record(), QStringList({"call GetDeviceMetrics = 0", "set ErrorCode := 0",
                                      "call ReadErrorDescription = 0", "set ErrorCode := 1",
                                      "call ReadErrorDescription = -1"}));
    QCOMPARE(h.MemoText(), QStringLiteral("\n"
                                          " ----------------------------------------\n"
                                          " Описания ошибок\n"
                                          " ----------------------------------------\n"
                                          " 00: Ошибок нет"));
}

void TestDeviceStatusPage::serialNumberIsShownEvenWhenTheReadFails()
{
    TDeviceStatusPage h;
    // ReadSerialNumber answering -1 still writes the serial number line with "не введен". That one
    // call is the whole record, and the memo holds just this line with no heading.
    h.Script().QueueResults(TTarvinMethod::ReadSerialNumber, {{-1, {}}});
    QVERIFY(h.Press("Заводской номер"));
    QCOMPARE(h.Calls(), QStringList({"ReadSerialNumber = -1"}));
    QCOMPARE(h.MemoText(), QStringLiteral(" Заводской номер           : не введен"));
}

REGISTER_TEST(TestDeviceStatusPage)

#include "tst_fmuDeviceStatus.moc"
