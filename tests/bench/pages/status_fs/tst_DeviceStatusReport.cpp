/*
 * Builds status-report text from chosen values and checks it line for line against fixed expected
 * text. FormatStatus is the single path: it takes the list DeviceStatusLines() returns, lets one
 * report call append to it, and hands back the lines. Each slot fills one status, capability,
 * metrics or version record, calls the matching Add… function through FormatStatus, and compares
 * the whole result or a slice of it. Before each slot, init sets the Russian locale that the
 * expected texts are written for, such as the decimal comma in "3,10"; cleanup sets the system
 * locale back afterwards.
 */
#include "DeviceStatusReport.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

namespace {

// Each call starts a fresh list, so slots never see each other's output. modelParamValue and
// errorDescriptionLine compare the whole result with only the lines their calls add, so they rely
// on the starting list holding no lines.
QStringList FormatStatus(const std::function<void(TMemoLines &)> &add)
{
    TMemoLines lines = DeviceStatusLines();
    add(lines);
    return lines.Lines();
}

// A register with fiscal memory, one of every kind of value set.
TECRStatus FiscalMemoryStatus()
{
    // Every field gets its own distinct value so each one can be found in the expected text. The
    // flag words are set next to the booleans that the report prints, so the booleans cannot be
    // taken to follow from the flag words.
    TECRStatus s;
    s.ECRMode = 2;
    s.ECRModeDescription = QStringLiteral("Открытая смена, 24 часа не кончились");
    s.ECRSoftVersion = QStringLiteral("C.1");
    s.ECRBuild = 1234;
    s.ECRSoftDate = TDateTime::FromDate(QDate(2024, 3, 1));
    s.FMSoftVersion = QStringLiteral("F.2");
    s.FMBuild = 77;
    s.FMSoftDate = TDateTime::FromDate(QDate(2023, 2, 1));
    s.ECRAdvancedMode = 3;
    s.ECRAdvancedModeDescription = QStringLiteral("Печать");
    s.ECRModeStatus = 1;
    s.LogicalNumber = 5;
    s.OpenDocumentNumber = 42;
    // Port type 7 has no name of its own and shows as "7, неизвестный тип", matching the "port 7"
    // row of decoders.
    s.PortNumber = 7;
    s.RegistrationNumber = 2;
    s.FreeRegistration = 14;
    s.SessionNumber = 12;
    s.FreeRecordInFM = 2000;
    s.Date = TDateTime::FromDate(QDate(2025, 5, 6));
    s.Time = TDateTime::FromTime(QTime(13, 14, 15));
    s.INN = QStringLiteral("7700000000");
    // Printed as hex and then decimal: 0x41 becomes "41h, 65".
    s.FMFlags = 0x41;
    s.IsFMSessionOpen = true;
    s.IsBatteryLow = true;
    s.IsEKLZOverflow = true;
    // 258 is 0x0102, printed with four hex digits as "0102h, 258".
    s.ECRFlags = 258;
    s.IsDrawerOpen = true;
    s.LastFMRecordType = 1;
    s.SKNOStatus = 0x0881;
    return s;
}

} // namespace

// How the answers to the status requests are written, from chosen values.
class TestDeviceStatusReport : public QObject
{
    Q_OBJECT

private slots:
    // The locale is set per slot and put back in cleanup, so later tests in the same run are not
    // left with the Russian locale.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void fiscalMemoryRegisterLongStatus();
    void fiscalStorageRegisterLeavesOutTheFiscalMemoryBlocks();
    void keyUpdateLines_data();
    void keyUpdateLines();
    void decoders_data();
    void decoders();
    void modelParamValue_data();
    void modelParamValue();
    void errorDescriptionLine();
    void metricsAndDriverVersion();
};

void TestDeviceStatusReport::fiscalMemoryRegisterLongStatus()
{
    TStatusCaps caps;
    // CapFN false makes this a fiscal-memory register, so the report includes the FM software
    // block, the fiscalization counts, free FM records, the EKLZ lines, the FM flags block and the
    // last FM record type. CapSKNO adds the SKNO block at the end; its lines have no leading
    // space. The serial number is never set and shows as "не введен".
    caps.CapFN = false;
    caps.CapBrenvik = true;
    caps.CapSKNO = true;
    const QStringList lines = FormatStatus([&](TMemoLines &l) { AddECRStatus(l, FiscalMemoryStatus(), caps); });
    QCOMPARE(lines.join(u'\n'), QStringLiteral(
        "\n"
        " ----------------------------------------\n"
        " Запрос состояния:\n"
        " ----------------------------------------\n"
        " Режим: \n"
        "  2, Открытая смена, 24 часа не кончились\n"
        " ----------------------------------------\n"
        " Версия ПО                 : C.1\n"
        " Сборка ПО                 : 1234\n"
        " Дата ПО                   : 01.03.2024\n"
        " ----------------------------------------\n"
        " Версия ПО ФП              : F.2\n"
        " Сборка ПО ФП              : 77\n"
        " Дата ПО ФП                : 01.02.2023\n"
        " ----------------------------------------\n"
        " Подрежим                  : 3, Печать\n"
        " Статус режима             : 1\n"
        " Номер ККМ в зале          : 5\n"
        " Номер документа           : 42\n"
        " Интерфейс подключения     : 7, неизвестный тип\n"
        " Количество фискализаций   : 2\n"
        " Осталось фискализаций     : 14\n"
        " Последняя закрытая смена  : 12\n"
        " Свободных записей в ФП    : 2000\n"
        " Дата                      : 06.05.2025\n"
        " Время                     : 13:14:15\n"
        " Заводской номер           : не введен\n"
        " ИНН                       : 7700000000\n"
        " ----------------------------------------\n"
        " Флагикассовой техники     : 0102h, 258\n"
        " ----------------------------------------\n"
        " Увеличенная точность количества  : [нет]\n"
        " Бумага на выходе из накопителя   : [нет]\n"
        " Бумага на входе в накопитель     : [нет]\n"
        " ЭКЛЗ почти заполнена             : [да]\n"
        " Денежный ящик открыт             : [да]\n"
        " Крышка корпуса поднята           : [нет]\n"
        " Рычаг термоголовки чека опущен   : [нет]\n"
        " Рычаг термоголовки журнала опущен: [нет]\n"
        " Оптический датчик чека           : [нет]\n"
        " Оптический датчик журнала        : [нет]\n"
        " ЭКЛЗ есть                        : [нет]\n"
        " 2 знака после запятой в цене     : [нет]\n"
        " Нижний датчик ПД                 : [нет]\n"
        " Верхний датчик ПД                : [нет]\n"
        " Рулон чековой ленты              : [нет]\n"
        " Рулон контрольной ленты          : [нет]\n"
        " ----------------------------------------\n"
        " Флаги ФП                  : 41h, 65\n"
        " ----------------------------------------\n"
        " 24 часа в ФП кончились           : [нет]\n"
        " Смена в ФП открыта               : [да]\n"
        " Последняя запись в ФП повреждена : [нет]\n"
        " Батарея ФП заряжена более 80 %   : [нет]\n"
        " Переполнение ФП                  : [нет]\n"
        " ФП2 есть                         : [нет]\n"
        " ФП1 есть                         : [нет]\n"
        " ----------------------------------------\n"
        " Режим АСПД                       : [нет]\n"
        " Блокировка ККТ по неверному паролю НИ: [нет]\n"
        " Повреждены 3 или более записей   : [нет]\n"
        " Повреждена запись фискализации   : [нет]\n"
        " Тип последней записи ФП   : Сменный итог\n"
        " ----------------------------------------\n"
        "Статус СКНО: 0881h\n"
        "Занят: [да]\n"
        "СКЗИ: [нет]\n"
        "Соединение с сервером: [нет]\n"
        "Запрет обслуживания по окончанию сертификата СКЗИ: [нет]\n"
        "Запрет обслуживания по не переданным суточным (сменным) отчетам (Z-отчетам): [нет]\n"
        "Запрет обслуживания по переполнению памяти СКНО: [нет]\n"
        "Идентификация прошла успешно: [нет]\n"
        "Смена открыта: [да]\n"
        "Не завершена процедура по переданному документу: [нет]\n"
        "Наличие в памяти СКНО не переданных документов: [нет]\n"
        "Превышен максимальный размер электронного кассового документа: [нет]\n"
        "СКНО исправно: [да]"));
}

void TestDeviceStatusReport::fiscalStorageRegisterLeavesOutTheFiscalMemoryBlocks()
{
    TStatusCaps caps;
    // With CapFN true, the same status loses every fiscal-memory block listed in the previous
    // slot. CapSKNO stays false, so the output ends at the separator after the АСПД lines.
    caps.CapFN = true;
    caps.CapBrenvik = true;
    const QStringList lines = FormatStatus([&](TMemoLines &l) { AddECRStatus(l, FiscalMemoryStatus(), caps); });
    QCOMPARE(lines.join(u'\n'), QStringLiteral(
        "\n"
        " ----------------------------------------\n"
        " Запрос состояния:\n"
        " ----------------------------------------\n"
        " Режим: \n"
        "  2, Открытая смена, 24 часа не кончились\n"
        " ----------------------------------------\n"
        " Версия ПО                 : C.1\n"
        " Сборка ПО                 : 1234\n"
        " Дата ПО                   : 01.03.2024\n"
        " ----------------------------------------\n"
        " Подрежим                  : 3, Печать\n"
        " Статус режима             : 1\n"
        " Номер ККМ в зале          : 5\n"
        " Номер документа           : 42\n"
        " Интерфейс подключения     : 7, неизвестный тип\n"
        " Последняя закрытая смена  : 12\n"
        " Дата                      : 06.05.2025\n"
        " Время                     : 13:14:15\n"
        " Заводской номер           : не введен\n"
        " ИНН                       : 7700000000\n"
        " ----------------------------------------\n"
        " Флагикассовой техники     : 0102h, 258\n"
        " ----------------------------------------\n"
        " Увеличенная точность количества  : [нет]\n"
        " Бумага на выходе из накопителя   : [нет]\n"
        " Бумага на входе в накопитель     : [нет]\n"
        " Денежный ящик открыт             : [да]\n"
        " Крышка корпуса поднята           : [нет]\n"
        " Рычаг термоголовки чека опущен   : [нет]\n"
        " Рычаг термоголовки журнала опущен: [нет]\n"
        " Оптический датчик чека           : [нет]\n"
        " Оптический датчик журнала        : [нет]\n"
        " 2 знака после запятой в цене     : [нет]\n"
        " Нижний датчик ПД                 : [нет]\n"
        " Верхний датчик ПД                : [нет]\n"
        " Рулон чековой ленты              : [нет]\n"
        " Рулон контрольной ленты          : [нет]\n"
        " ----------------------------------------\n"
        " Режим АСПД                       : [нет]\n"
        " Блокировка ККТ по неверному паролю НИ: [нет]\n"
        " ----------------------------------------"));
}

void TestDeviceStatusReport::keyUpdateLines_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("expected");
    // For code 0 the text takes its key count from the status argument: status 8 gives "ОБНОВЛЕНО
    // КЛЮЧЕЙ: 2", and the count line agrees. Status 8 has no description, so its line ends in ",
    // ". For a nonzero code the count line shows 0.
    QTest::newRow("updated, nothing due")
        << 0 << 8
        << QStringList{" Код ошибки при обновлении ключей: 0, ОБНОВЛЕНО КЛЮЧЕЙ: 2, ОШИБОК НЕТ",
                       " Статус обновления ключей  : 8, ", " Кол-во обновленных ключей : 2"};
    QTest::newRow("no link, urgent")
        << 255 << 3
        << QStringList{" Код ошибки при обновлении ключей: 255, Нет связи с сервером АС ОКП",
                       " Статус обновления ключей  : 3, Требуется срочное обновление",
                       " Кол-во обновленных ключей : 0"};
    QTest::newRow("storage error, due")
        << 2 << 1
        << QStringList{" Код ошибки при обновлении ключей: 2, Другое состояние ФН",
                       " Статус обновления ключей  : 1, Требуется обновление", " Кол-во обновленных ключей : 0"};
}

void TestDeviceStatusReport::keyUpdateLines()
{
    QFETCH(int, code);
    QFETCH(int, status);
    QFETCH(QStringList, expected);
    TShortECRStatus s;
    s.UpdateKeysResultCode = code;
    s.UpdateKeysStatus = status;
    s.BatteryVoltage = 3.1;
    TStatusCaps caps;
    // Model 254 gets the three key-update lines. The check at the end switches to model 16 and
    // checks only the first of those lines for absence.
    caps.ModelID = 254;
    const QStringList lines = FormatStatus([&](TMemoLines &l) { AddShortECRStatus(l, s, caps); });
    // Skips the first seven lines and takes eleven: the seven fixed lines, the three expected
    // key-update lines and the closing separator. Fields left unset print 0. BatteryVoltage 3.1
    // prints with two decimals and a comma, "3,10".
    QCOMPARE(lines.mid(7, 11), QStringList({
        " Подрежим                  : 0, ",
        " Статус режима             : 0",
        " Количество операций в чеке: 0",
        " Напряжение батареи, В     : 3,10",
        " Напряжение источника, В   : 0,00",
        " Предыдущий режим ККТ      : 0",
        " Температура ТПГ           : 0",
    }) + expected + QStringList{" ----------------------------------------"});
    // Other models have no key-update lines.
    caps.ModelID = 16;
    QVERIFY(!FormatStatus([&](TMemoLines &l) { AddShortECRStatus(l, s, caps); }).contains(expected[0]));
}

void TestDeviceStatusReport::decoders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Each row runs one decoder at data time and compares its text. Port 7 and key code 99 fall
    // back to generic texts, while key status 4 gives an empty string rather than a fallback.
    QTest::newRow("port 0") << PortNumToStr(0) << "RS-232";
    QTest::newRow("port 1") << PortNumToStr(1) << "USB vCOM";
    QTest::newRow("port 2") << PortNumToStr(2) << "TCP сокет (RNDIS, Ethernet, WI-FI, ppp)";
    QTest::newRow("port 3") << PortNumToStr(3) << "I2C (Основная плата)";
    QTest::newRow("port 7") << PortNumToStr(7) << "неизвестный тип";
    QTest::newRow("record 0") << FMRecordTypeToStr(0) << "Фиск./активиз. ЭКЛЗ";
    QTest::newRow("record 1") << FMRecordTypeToStr(1) << "Сменный итог";
    QTest::newRow("keys 254") << UpdateKeysErrorCodeToStr(254, 0) << "Обновление не производилось, потому что не требуется";
    // Code 0 with status 13 gives 3 updated keys, where status 8 gives 2 in keyUpdateLines.
    QTest::newRow("keys 0") << UpdateKeysErrorCodeToStr(0, 13) << "ОБНОВЛЕНО КЛЮЧЕЙ: 3, ОШИБОК НЕТ";
    QTest::newRow("keys 99") << UpdateKeysErrorCodeToStr(99, 0) << "Неизвестный код ошибки";
    QTest::newRow("status 3") << UpdateKeysStatusToStr(3) << "Требуется срочное обновление";
    QTest::newRow("status 4") << UpdateKeysStatusToStr(4) << "";
}

void TestDeviceStatusReport::decoders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestDeviceStatusReport::modelParamValue_data()
{
    QTest::addColumn<OleVariant>("value");
    QTest::addColumn<QString>("line");
    // Booleans print as [да] or [нет], while numbers and text print as they are. Every row shares
    // the same number-and-name prefix, so only the value differs.
    QTest::newRow("true") << OleVariant(true) << "   71. Есть ФН                               : [да]";
    QTest::newRow("false") << OleVariant(false) << "   71. Есть ФН                               : [нет]";
    QTest::newRow("number") << OleVariant(576) << "   71. Есть ФН                               : 576";
    QTest::newRow("text") << OleVariant("ЭМУЛЯТОР") << "   71. Есть ФН                               : ЭМУЛЯТОР";
}

void TestDeviceStatusReport::modelParamValue()
{
    QFETCH(OleVariant, value);
    QFETCH(QString, line);
    // The parameter number follows three spaces, and the name is padded so that the colon lands in
    // the same column on every line.
    QCOMPARE(FormatStatus([&](TMemoLines &l) { AddModelParam(l, 71, QStringLiteral("Есть ФН"), value); }), QStringList{line});
}

void TestDeviceStatusReport::errorDescriptionLine()
{
    const QStringList lines = FormatStatus([](TMemoLines &l) {
        AddErrorDescription(l, 0, QStringLiteral("Ошибок нет"));
        AddErrorDescription(l, 255, QStringLiteral("Неизвестная ошибка"));
    });
    // The code prints as two upper-case hex digits: 0 becomes "00" and 255 becomes "FF".
    QCOMPARE(lines, QStringList({" 00: Ошибок нет", " FF: Неизвестная ошибка"}));
}

void TestDeviceStatusReport::metricsAndDriverVersion()
{
    TDeviceMetrics m;
    m.UCodePage = 1251;
    m.UCodePageText = QStringLiteral("Русский");
    m.UDescription = QStringLiteral("ЭМУЛЯТОР-Ф 01");
    m.UModel = 16;
    const QStringList metrics = FormatStatus([&](TMemoLines &l) { AddDeviceMetrics(l, m); });
    // mid(4) drops the four lines before the first field. The protocol and device type fields are
    // never set and print 0, while the code page is joined with its text as "1251, Русский".
    QCOMPARE(metrics.mid(4), QStringList({" Кодовая страница    : 1251, Русский", " Описание устройства : ЭМУЛЯТОР-Ф 01",
                                          " Версия протокола    : 0", " Подверсия протокола : 0",
                                          " Тип устройства      : 0", " Подтип устройства   : 0",
                                          " Модель устройства   : 16"}));
    TDriverVersion v;
    v.DriverMajorVersion = 5;
    v.DriverVersion = QStringLiteral("5.17.0.1");
    const QStringList version = FormatStatus([&](TMemoLines &l) { AddDriverVersion(l, v); });
    // Only the major version and the full text are set. Minor, release and build print 0, and the
    // full version string is shown unchanged.
    QCOMPARE(version.mid(4), QStringList({" Версия        : 5", " Подверсия     : 0", " Релиз         : 0",
                                          " Сборка        : 0", " Полная версия : 5.17.0.1"}));
}

REGISTER_TEST(TestDeviceStatusReport)

#include "tst_DeviceStatusReport.moc"
