#include "DateTimeText.h"
#include "Emulator.h"
#include "PageHarness.h"
#include "TestRegistry.h"
#include "fmuDeviceStatus.h"

#include <QTest>

namespace {

QString Line(const QString &name, const QString &value, int width = 26)
{
    return QLatin1Char(' ') + name.leftJustified(width) + QStringLiteral(": ") + value;
}

QString Bool(const QString &name, bool flag)
{
    return Line(name, flag ? QStringLiteral("[да]") : QStringLiteral("[нет]"), 33);
}

const QString Separator = QLatin1Char(' ') + QString(40, QLatin1Char('-'));

QStringList Format(const std::function<void(TMemoLines &)> &add)
{
    TMemoLines lines = DeviceStatusLines();
    add(lines);
    return lines.Lines();
}

TECRStatus SampleStatus()
{
    TECRStatus s;
    s.ECRMode = 2;
    s.ECRModeDescription = QStringLiteral("Открытая смена, 24 часа не кончились");
    s.ECRSoftVersion = QStringLiteral("C.1");
    s.ECRBuild = 1234;
    s.ECRSoftDate = TDateTime::FromDate(QDate(2024, 3, 1));
    s.PortNumber = 7;
    s.SessionNumber = 12;
    s.Date = TDateTime::FromDate(QDate(2025, 5, 6));
    s.Time = TDateTime::FromTime(QTime(13, 14, 15));
    s.IsBatteryLow = true;
    return s;
}

} // namespace

// The page "Запросы": what each button writes and calls, and how the answers are printed.
class TestDeviceStatusPage : public QObject
{
    Q_OBJECT

private slots:
    void pageHasItsControls();
    void buttons_data();
    void buttons();
    void failingFirstCallLeavesAnEmptyMemoAndTheButtonsOn_data();
    void failingFirstCallLeavesAnEmptyMemoAndTheButtonsOn();
    void modelParamsStopAtTheFirstFailingRead();
    void errorListStopsAtTheFirstFailingRead();
    void serialNumberIsShownEvenWhenTheReadFails();
};

void TestDeviceStatusPage::pageHasItsControls()
{
    TPageHarness h(&CreatePage<TfmDeviceStatus>);
    QCOMPARE(h.Page()->windowTitle(), QStringLiteral("Запросы"));
    QCOMPARE(h.Captions(), QStringList({"Длинный запрос", "Краткий запрос", "Параметры устройства",
                                        "Параметры модели", "Описания ошибок", "Версия драйвера",
                                        "Сбросить состояние", "Таблицы...", "Заводской номер"}));
    QCOMPARE(h.Button("Длинный запрос")->objectName(), QStringLiteral("btnEcrStatus"));
    QCOMPARE(h.Button("Таблицы...")->toolTip(), QStringLiteral("ShowTablesDlg"));
    QVERIFY(h.Button("Параметры модели")->toolTip().isEmpty());
    auto *memo = h.Page()->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
    QVERIFY(memo && memo->isReadOnly());
    QVERIFY(memo->font().fixedPitch());
}

// Per button: what reaches the driver, and the first memo lines it shows (none: the memo stays empty).
void TestDeviceStatusPage::buttons_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QStringList>("memoStart");

    const QStringList capFN = {"set ModelParamNumber := 71", "call ReadModelParamValue = 0"};
    QTest::newRow("long status")
        << "Длинный запрос"
        << (QStringList{"call GetECRStatus = 0"} + capFN +
            QStringList{"set ModelParamNumber := 28", "call ReadModelParamValue = 0", "set ModelParamNumber := 57",
                        "call ReadModelParamValue = 0"})
        << QStringList{"", Separator, " Запрос состояния:", Separator, " Режим: "};
    QTest::newRow("short status")
        << "Краткий запрос"
        << (QStringList{"call GetShortECRStatus = 0", "set ModelParamNumber := 32", "call ReadModelParamValue = 0",
                        "set ModelParamNumber := 50", "call ReadModelParamValue = 0"} +
            capFN)
        << QStringList{"", Separator, " Краткий запрос состояния:", Separator, " Режим: "};
    QTest::newRow("device metrics") << "Параметры устройства" << QStringList{"call GetDeviceMetrics = 0"}
                                    << QStringList{"", Separator, " Параметры принтера:", Separator};
    QTest::newRow("driver version") << "Версия драйвера" << QStringList{}
                                    << QStringList{"", Separator, " Версия драйвера:", Separator};
    QTest::newRow("reset") << "Сбросить состояние" << QStringList{"call ResetECR = 0"} << QStringList{};
}

void TestDeviceStatusPage::buttons()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, record);
    QFETCH(QStringList, memoStart);
    TPageHarness h(&CreatePage<TfmDeviceStatus>);
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Record(), record);
    QCOMPARE(h.Memo().mid(0, memoStart.size()), memoStart);
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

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
    TPageHarness h(&CreatePage<TfmDeviceStatus>);
    h.SetMemo({"earlier"});
    h.Script().QueueResults(TTarvinMethod(method), {{80, {}}});
    QVERIFY(h.Press(caption));
    QCOMPARE(h.Calls().size(), 1);
    QVERIFY(h.Calls().constFirst().endsWith(QLatin1String(" = 80")));
    QCOMPARE(h.Memo(), QStringList());
    QVERIFY(h.ButtonsEnabled());
    QVERIFY(h.Boxes().Errors.isEmpty());
}

void TestDeviceStatusPage::modelParamsStopAtTheFirstFailingRead()
{
    TPageHarness h(&CreatePage<TfmDeviceStatus>);
    h.Script().QueueResults(TTarvinMethod::ReadModelParam, {{0, {}}, {0, {}}, {93, {}}});
    QVERIFY(h.Press("Параметры модели"));
    const QStringList calls = h.Calls();
    QCOMPARE(calls.constFirst(), QStringLiteral("GetDeviceMetrics = 0"));
    // The count comes from the driver; reading stops at the first refusal.
    QVERIFY(calls.size() <= 4);
    QCOMPARE(h.Memo().mid(0, 4), QStringList({"", Separator, " Параметры Модели:", Separator}));
    QVERIFY(h.ButtonsEnabled());
}

void TestDeviceStatusPage::errorListStopsAtTheFirstFailingRead()
{
    TPageHarness h(&CreatePage<TfmDeviceStatus>);
    h.Script().QueueResults(TTarvinMethod::ReadErrorDescription, {{-1, {}}});
    QVERIFY(h.Press("Описания ошибок"));
    QCOMPARE(h.Record(), QStringList({"call GetDeviceMetrics = 0", "set ErrorCode := 0", "call ReadErrorDescription = -1"}));
    QCOMPARE(h.Memo(), QStringList({"", Separator, " Описания ошибок", Separator}));
}

void TestDeviceStatusPage::serialNumberIsShownEvenWhenTheReadFails()
{
    TPageHarness h(&CreatePage<TfmDeviceStatus>);
    h.Script().QueueResults(TTarvinMethod::ReadSerialNumber, {{-1, {}}});
    QVERIFY(h.Press("Заводской номер"));
    QCOMPARE(h.Calls(), QStringList({"ReadSerialNumber = -1"}));
    QCOMPARE(h.Memo().size(), 1);
    QVERIFY(h.Memo().constFirst().startsWith(Line("Заводской номер", QString())));
}

// How the answers are printed, from chosen values.
class TestDeviceStatusFormat : public QObject
{
    Q_OBJECT

private slots:
    void fnRegisterLeavesOutTheFiscalMemoryBlocks_data();
    void fnRegisterLeavesOutTheFiscalMemoryBlocks();
    void longStatusLines();
    void deviceFlags();
    void skknoStatusBits();
    void keyUpdateLines_data();
    void keyUpdateLines();
    void decoders_data();
    void decoders();
    void modelParamValue_data();
    void modelParamValue();
    void errorDescriptionLine();
    void metricsAndDriverVersion();
};

void TestDeviceStatusFormat::fnRegisterLeavesOutTheFiscalMemoryBlocks_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Версия ПО ФП", "Сборка ПО ФП", "Дата ПО ФП", "Количество фискализаций",
                             "Осталось фискализаций", "Свободных записей в ФП", "Флаги ФП", "24 часа в ФП кончились",
                             "ЭКЛЗ почти заполнена", "ЭКЛЗ есть", "Повреждены 3 или более записей",
                             "Тип последней записи ФП"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void TestDeviceStatusFormat::fnRegisterLeavesOutTheFiscalMemoryBlocks()
{
    QFETCH(QString, name);
    const auto hasName = [&](const QStringList &lines) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString &l) { return l.startsWith(QLatin1Char(' ') + name + QLatin1Char(' ')); });
    };
    for (const bool capFN : {true, false}) {
        TStatusCaps caps;
        caps.CapFN = capFN;
        caps.CapBrenvik = true;
        const QStringList lines =
            Format([&](TMemoLines &l) { AddECRStatus(l, SampleStatus(), TDeviceFlags(), caps); });
        QCOMPARE(hasName(lines), !capFN);
    }
}

void TestDeviceStatusFormat::longStatusLines()
{
    TStatusCaps caps;
    caps.CapFN = false;
    const QStringList lines = Format([&](TMemoLines &l) { AddECRStatus(l, SampleStatus(), TDeviceFlags(), caps); });
    QCOMPARE(lines.mid(4, 3), QStringList({" Режим: ", "  2, Открытая смена, 24 часа не кончились", Separator}));
    QVERIFY(lines.contains(Line("Сборка ПО", "1234")));
    QVERIFY(lines.contains(Line("Дата ПО", DateToStr(QDate(2024, 3, 1)))));
    QVERIFY(lines.contains(Line("Интерфейс подключения", "7, неизвестный тип")));
    QVERIFY(lines.contains(Line("Время", TimeToStr(QTime(13, 14, 15)))));
    QVERIFY(lines.contains(Line("Заводской номер", "не введен")));
    QVERIFY(lines.contains(Line("ИНН", "не задан")));
    QVERIFY(lines.contains(Line("Флаги ФП", "00h, 0")));
    // The battery row says the opposite of the flag.
    QVERIFY(lines.contains(Bool("Батарея ФП заряжена более 80 %", false)));
    QCOMPARE(lines.constLast(), Separator);
}

void TestDeviceStatusFormat::deviceFlags()
{
    TDeviceFlags flags;
    flags.ECRFlags = 258;
    flags.IsDrawerOpen = true;
    flags.JournalRibbonIsPresent = true;
    const QStringList lines = Format([&](TMemoLines &l) { AddDeviceFlags(l, flags, true); });
    QCOMPARE(lines.mid(0, 3), QStringList({Separator, Line("Флагикассовой техники", "0102h, 258"), Separator}));
    QCOMPARE(lines.mid(3), QStringList({
        Bool("Увеличенная точность количества", false), Bool("Бумага на выходе из накопителя", false),
        Bool("Бумага на входе в накопитель", false), Bool("Денежный ящик открыт", true),
        Bool("Крышка корпуса поднята", false), Bool("Рычаг термоголовки чека опущен", false),
        Bool("Рычаг термоголовки журнала опущен", false), Bool("Оптический датчик чека", false),
        Bool("Оптический датчик журнала", false), Bool("2 знака после запятой в цене", false),
        Bool("Нижний датчик ПД", false), Bool("Верхний датчик ПД", false), Bool("Рулон чековой ленты", false),
        Bool("Рулон контрольной ленты", true)}));
}

void TestDeviceStatusFormat::skknoStatusBits()
{
    const QStringList lines = Format([](TMemoLines &l) { AddSKNOStatus(l, 0x0881); });
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[0], QStringLiteral("Статус СКНО: 0881h"));
    QCOMPARE(lines[1], QStringLiteral("Занят: [да]"));
    QCOMPARE(lines[2], QStringLiteral("СКЗИ: [нет]"));
    QCOMPARE(lines[8], QStringLiteral("Смена открыта: [да]"));
    QCOMPARE(lines[12], QStringLiteral("СКНО исправно: [да]"));
}

void TestDeviceStatusFormat::keyUpdateLines_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("updated, nothing due")
        << 0 << 8
        << QStringList{Line("Код ошибки при обновлении ключей", "0, ОБНОВЛЕНО КЛЮЧЕЙ: 2, ОШИБОК НЕТ"),
                       Line("Статус обновления ключей", "8, "), Line("Кол-во обновленных ключей", "2")};
    QTest::newRow("no link, urgent")
        << 255 << 3
        << QStringList{Line("Код ошибки при обновлении ключей", "255, Нет связи с сервером АС ОКП"),
                       Line("Статус обновления ключей", "3, Требуется срочное обновление"),
                       Line("Кол-во обновленных ключей", "0")};
    QTest::newRow("storage error, due")
        << 2 << 1
        << QStringList{Line("Код ошибки при обновлении ключей", "2, Другое состояние ФН"),
                       Line("Статус обновления ключей", "1, Требуется обновление"),
                       Line("Кол-во обновленных ключей", "0")};
}

void TestDeviceStatusFormat::keyUpdateLines()
{
    QFETCH(int, code);
    QFETCH(int, status);
    QFETCH(QStringList, expected);
    TShortECRStatus s;
    s.UpdateKeysResultCode = code;
    s.UpdateKeysStatus = status;
    s.BatteryVoltage = 3.1;
    TStatusCaps caps;
    caps.ModelID = 254;
    const QStringList lines = Format([&](TMemoLines &l) { AddShortECRStatus(l, s, TDeviceFlags(), caps); });
    QVERIFY(lines.contains(Line("Напряжение батареи, В", "3.10")));
    const int at = lines.indexOf(Line("Температура ТПГ", "0")) + 1;
    QCOMPARE(lines.mid(at, 3), expected);
    // Other models have no key-update rows.
    caps.ModelID = 16;
    QVERIFY(!Format([&](TMemoLines &l) { AddShortECRStatus(l, s, TDeviceFlags(), caps); }).contains(expected[0]));
}

void TestDeviceStatusFormat::decoders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("port 0") << PortNumToStr(0) << "RS-232";
    QTest::newRow("port 1") << PortNumToStr(1) << "USB vCOM";
    QTest::newRow("port 2") << PortNumToStr(2) << "TCP сокет (RNDIS, Ethernet, WI-FI, ppp)";
    QTest::newRow("port 3") << PortNumToStr(3) << "I2C (Основная плата)";
    QTest::newRow("port 7") << PortNumToStr(7) << "неизвестный тип";
    QTest::newRow("record 0") << FMRecordTypeToStr(0) << "Фиск./активиз. ЭКЛЗ";
    QTest::newRow("record 1") << FMRecordTypeToStr(1) << "Сменный итог";
    QTest::newRow("keys 254") << UpdateKeysErrorCodeToStr(254, 0) << "Обновление не производилось, потому что не требуется";
    QTest::newRow("keys 0") << UpdateKeysErrorCodeToStr(0, 13) << "ОБНОВЛЕНО КЛЮЧЕЙ: 3, ОШИБОК НЕТ";
    QTest::newRow("keys 99") << UpdateKeysErrorCodeToStr(99, 0) << "Неизвестный код ошибки";
    QTest::newRow("status 3") << UpdateKeysStatusToStr(3) << "Требуется срочное обновление";
    QTest::newRow("status 4") << UpdateKeysStatusToStr(4) << "";
}

void TestDeviceStatusFormat::decoders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestDeviceStatusFormat::modelParamValue_data()
{
    QTest::addColumn<OleVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("true") << OleVariant(true) << "[да]";
    QTest::newRow("false") << OleVariant(false) << "[нет]";
    QTest::newRow("number") << OleVariant(576) << "576";
    QTest::newRow("text") << OleVariant("ЭМУЛЯТОР") << "ЭМУЛЯТОР";
}

void TestDeviceStatusFormat::modelParamValue()
{
    QFETCH(OleVariant, value);
    QFETCH(QString, shown);
    const QStringList lines = Format([&](TMemoLines &l) { AddModelParam(l, 71, QStringLiteral("Есть ФН"), value); });
    QCOMPARE(lines, QStringList({Line("  71. Есть ФН", shown, 44)}));
}

void TestDeviceStatusFormat::errorDescriptionLine()
{
    const QStringList lines = Format([](TMemoLines &l) {
        AddErrorDescription(l, 0, QStringLiteral("Ошибок нет"));
        AddErrorDescription(l, 255, QStringLiteral("Неизвестная ошибка"));
    });
    QCOMPARE(lines, QStringList({" 00: Ошибок нет", " FF: Неизвестная ошибка"}));
}

void TestDeviceStatusFormat::metricsAndDriverVersion()
{
    TDeviceMetrics m;
    m.UCodePage = 1251;
    m.UCodePageText = QStringLiteral("Русский");
    m.UDescription = QStringLiteral("ЭМУЛЯТОР-Ф 01");
    m.UModel = 16;
    const QStringList metrics = Format([&](TMemoLines &l) { AddDeviceMetrics(l, m); });
    QCOMPARE(metrics.mid(4), QStringList({" Кодовая страница    : 1251, Русский", " Описание устройства : ЭМУЛЯТОР-Ф 01",
                                          " Версия протокола    : 0", " Подверсия протокола : 0",
                                          " Тип устройства      : 0", " Подтип устройства   : 0",
                                          " Модель устройства   : 16"}));
    TDriverVersion v;
    v.DriverMajorVersion = 5;
    v.DriverVersion = QStringLiteral("5.17.0.1");
    const QStringList version = Format([&](TMemoLines &l) { AddDriverVersion(l, v); });
    QCOMPARE(version.mid(4), QStringList({Line("Версия", "5", 14), Line("Подверсия", "0", 14), Line("Релиз", "0", 14),
                                          Line("Сборка", "0", 14), Line("Полная версия", "5.17.0.1", 14)}));
}

REGISTER_TEST(TestDeviceStatusPage)
REGISTER_TEST(TestDeviceStatusFormat)

#include "tst_fmuDeviceStatus.moc"
