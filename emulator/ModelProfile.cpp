#include "ModelProfile.h"

#include "PaymentKinds.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

namespace {

TFieldDef Number(const char *name, int size, qint64 min, qint64 max, qint64 value, QList<OleVariant> rows = {})
{
    return {QString::fromUtf8(name), false, size, min, max, OleVariant(int(value)), std::move(rows)};
}

TFieldDef Text(const char *name, int size, const char *value = "", QList<OleVariant> rows = {})
{
    return {QString::fromUtf8(name), true, size, 0, 0, OleVariant(QString::fromUtf8(value)), std::move(rows)};
}

QList<OleVariant> CashierNames()
{
    QList<OleVariant> names;
    for (int row = 1; row <= 28; ++row)
        names << OleVariant(QStringLiteral("Кассир %1").arg(row));
    names << OleVariant(QStringLiteral("Старший кассир")) << OleVariant(QStringLiteral("Системный администратор"));
    return names;
}

QList<OleVariant> CashierPasswords()
{
    QList<OleVariant> passwords;
    for (int row = 1; row <= 30; ++row)
        passwords << OleVariant(row);
    return passwords;
}

// A table of `count` fields: those listed take their definition, every other is a plain one-byte number.
TTableDef Table(int number, const char *name, int count, QList<std::pair<int, TFieldDef>> fields)
{
    TTableDef table{number, QString::fromUtf8(name), 1, {}};
    for (int field = 1; field <= count; ++field)
        table.Fields.append(Number("Резерв", 1, 0, 255, 0));
    for (const auto &[field, def] : fields)
        table.Fields[field - 1] = def;
    return table;
}

// The tables every model has, at the same numbers.
QList<TTableDef> CommonTables()
{
    return {
        // Fields 16 and 29 belong to the print form (PrintFormTable): the classic form's values.
        Table(1, "Тип и режим кассы", 29,
              {{1, Number("Номер в зале", 1, 1, 99, 1)}, {2, Number("Автоматическое обнуление наличности", 1, 0, 1, 0)},
               {3, Number("Открывать денежный ящик", 1, 0, 1, 1)}, {4, Number("Отрезка чека", 1, 0, 2, 2)},
               {5, Number("Печать рекламного текста", 1, 0, 1, 0)}, {6, Number("Сжатие шрифта на чековой ленте", 1, 0, 1, 0)},
               {16, Number("Форма печати чека", 1, 0, 255, 1)}, {29, Number("Шрифт позиций чека", 1, 0, 255, 4)}}),
        // The names take 24 characters: the system administrator's, row 30, is 23.
        {2, QStringLiteral("Пароли кассиров и администраторов"), 30,
         {Number("Пароль", 4, 0, 99999999, 0, CashierPasswords()), Text("Имя кассира", 24, "", CashierNames())}},
        // Rows 1-4 the cliche, 5-14 the advertising trailer (PrintCommands.cpp).
        {4, QStringLiteral("Текст в чеке"), 14,
         {Text("Строка", 48, "", {OleVariant(QStringLiteral("ООО \"ЭМУЛЯЦИЯ\"")),
                                  OleVariant(QStringLiteral("Добро пожаловать")), OleVariant(QString()),
                                  OleVariant(QString()), OleVariant(QStringLiteral("Спасибо за покупку!"))})}},
        {6, QStringLiteral("Налоговые ставки"), 6,
         {Number("Ставка", 2, 0, 9999, 0, {OleVariant(2000), OleVariant(1000), OleVariant(0)}),
          Text("Наименование налога", 63, "", {OleVariant(QStringLiteral("НДС 20%")), OleVariant(QStringLiteral("НДС 10%")),
                                               OleVariant(QStringLiteral("НДС 0%"))})}},
    };
}

TFieldDef ServiceNumber(const char *name, qint64 min, qint64 max, qint64 value)
{
    TFieldDef def = Number(name, 1, min, max, value);
    def.Service = true;
    return def;
}

// The service engineer's switches of table 10, among whatever else the model keeps there: the paper's
// width, how long the storage may take to answer, the paper sensor, the storage fault's workaround and
// where the register logs to.
QList<std::pair<int, TFieldDef>> ServiceFields()
{
    return {{7, ServiceNumber("Узкая чековая лента", 0, 1, 0)}, {10, ServiceNumber("Таймаут ФН, с", 1, 60, 30)},
            {11, ServiceNumber("Чувствительность датчика чековой ленты", 0, 255, 130)},
            {14, ServiceNumber("Обход ошибки ФН", 0, 1, 0)}, {15, ServiceNumber("Логирование", 0, 3, 0)}};
}

// The format version and the registration mark of the newer layout, beside the service switches.
TTableDef FormatTable(int number)
{
    return Table(number, "Параметры ФФД", 32,
                 QList<std::pair<int, TFieldDef>>{{4, Number("Версия ФФД", 1, 0, 4, 4)},
                                                  {29, Number("Версия ФФД для регистрации", 1, 0, 4, 4)},
                                                  {32, Number("Признак регистрации", 1, 0, 1, 0)}}
                     + ServiceFields());
}

// The service switches alone, on a model that keeps its format version elsewhere.
TTableDef ServiceTable(int number)
{
    return Table(number, "Служебная", 15, ServiceFields());
}

// How receipts are laid out, an element a field; the classic form's values. The compact form prints
// more elements smaller, together with table 1's fields 16 and 29 and table 17's 18 and 56.
TTableDef PrintFormTable(int number)
{
    QList<std::pair<int, TFieldDef>> fields;
    for (int field = 1; field <= 24; ++field) {
        const int classic = field == 18 ? 2 : field == 24 ? 5 : 1;
        const QByteArray name = "Элемент формы " + QByteArray::number(field);
        fields.append({field, Number(name.constData(), 1, 0, 255, classic)});
    }
    return Table(number, "Форма печати", 24, fields);
}

// The regional settings: the format version among them, and the time zone of the place of settlement
// (1..11, 0 none; the wizard writes 12 for its empty choice), which the registration reports. Fields
// 12 and 28 are 4-byte bit masks: the attributes printed and the tags left out of the documents.
TTableDef RegionalTable(int number, int formatVersion)
{
    return Table(number, "Региональные настройки", 66,
                 {{1, Number("Часовая зона", 1, 0, 11, 3)}, {3, Number("Режим ФФД", 1, 0, 2, 2)},
                  {12, Number("Печать реквизитов", 4, 0, 0xFFFFFFFFLL, 0)},
                  {17, Number("Версия ФФД", 1, 0, 4, formatVersion)},
                  {18, Number("Компактная печать реквизитов", 1, 0, 255, 0)},
                  {56, Number("Компактная печать позиций", 1, 0, 255, 0)},
                  {28, Number("Минимизация ЭФ", 4, 0, 0xFFFFFFFFLL, 0)},
                  {66, Number("Часовая зона места расчетов", 1, 0, 12, 0)}});
}

TTableDef ExtendedModesTable(int number)
{
    return Table(number, "Расширенные режимы", 22,
                 {{21, Number("Расширенные признаки работы", 1, 0, 255, 0)},
                  {22, Number("Причины изменения сведений", 4, 0, 0xFFFFFFFFLL, 0)}});
}

TTableDef AutomatTable(int number)
{
    return {number, QStringLiteral("Автоматический режим"), 1, {Text("Номер автомата", 20, "")}};
}

TTableDef FiscalStorageTable(int number)
{
    return Table(number, "Фискальный накопитель", 22,
                 {{1, Text("Заводской номер ККТ", 20)}, {2, Text("ИНН", 12)}, {3, Text("РНМ", 20)},
                  {4, Text("Заводской номер ФН", 16)}, {5, Number("Режим работы", 1, 0, 255, 0)},
                  {7, Text("Пользователь", 255)}, {8, Text("Кассир", 64)}, {9, Text("Адрес расчетов", 255)},
                  {10, Text("Наименование ОФД", 255)}, {11, Text("Адрес сайта ОФД", 64)}, {12, Text("ИНН ОФД", 12)},
                  {13, Text("Адрес сайта ФНС", 64, "www.nalog.gov.ru")}, {14, Text("Место расчетов", 255)},
                  {15, Text("Email отправителя", 64)}, {16, Number("Признак агента", 1, 0, 255, 0)},
                  {21, Number("Расширенные признаки работы", 1, 0, 255, 0)},
                  {22, Number("Причины изменения сведений", 4, 0, 0xFFFFFFFFLL, 0)}});
}

TTableDef OfdTable(int number)
{
    return {number, QStringLiteral("Параметры ОФД"), 1,
            {Text("Сервер", 64, "ofd.example"), Number("Порт", 2, 0, 65535, 7777), Number("Таймаут чтения", 2, 0, 65535, 1000),
             Text("Наименование ОФД", 255, ""), Text("Сервер ОИСМ", 64, ""), Number("Порт ОИСМ", 2, 0, 65535, 0)}};
}

TTableDef NetworkTable(int number)
{
    return {number, QStringLiteral("Сетевые настройки"), 1,
            {Number("IP-адрес", 4, 0, 0xFFFFFFFFLL, 0x7F000001), Number("Маска", 4, 0, 0xFFFFFFFFLL, 0xFFFFFF00),
             Number("Порт", 2, 0, 65535, 7778), Number("DHCP", 1, 0, 1, 0)}};
}

// An address as four one-byte fields, "IP-адрес, байт 1" .. 4, the way the Ethernet table keeps it.
QList<std::pair<int, TFieldDef>> Octets(int first, const char *name, std::array<int, 4> value)
{
    QList<std::pair<int, TFieldDef>> fields;
    for (int i = 0; i < 4; ++i) {
        const QByteArray label = QByteArray(name) + ", байт " + QByteArray::number(i + 1);
        fields.append({first + i, Number(label.constData(), 1, 0, 255, value[i])});
    }
    return fields;
}

// The Ethernet port, as a register out of its box on an office network finds it: DHCP on, its
// address obtained (10), the address the emulated computer's DHCP gives (127.0.0.1), which is where
// the register answers at the port of the links table (RegisterNetwork.h).
TTableDef EthernetTable(int number)
{
    QList<std::pair<int, TFieldDef>> fields{{1, Number("Статический IP-адрес", 1, 0, 1, 0)},
                                            {2, Number("Состояние DHCP", 1, 0, 255, 10)},
                                            {19, Number("Клиент Socks5", 1, 0, 1, 0)},
                                            {24, Number("Порт Socks5", 2, 0, 65535, 1080)},
                                            {25, Number("Скорость 100 Мбит", 1, 0, 1, 0)}};
    fields << Octets(3, "IP-адрес", {127, 0, 0, 1}) << Octets(7, "Шлюз", {127, 0, 0, 1})
           << Octets(11, "Маска подсети", {255, 0, 0, 0}) << Octets(15, "DNS", {127, 0, 0, 1})
           << Octets(20, "IP-адрес Socks5", {127, 0, 0, 1});
    return Table(number, "Параметры Ethernet", 25, fields);
}

// Which computers may reach the register over the network: the address and mask of their network.
TTableDef NetworkAccessTable(int number)
{
    return {number, QStringLiteral("Доступ по сети"), 1,
            {Number("Разрешенная сеть", 4, 0, 0xFFFFFFFFLL, 0x7F000001),
             Number("Маска разрешенной сети", 4, 0, 0xFFFFFFFFLL, 0xFFFFFF00),
             Number("Проверять адрес клиента", 1, 0, 1, 0)}};
}

// The last exchange with the fiscal data operator: its error flag and code, and the register's log.
TTableDef ExchangeStateTable(int number)
{
    QList<std::pair<int, TFieldDef>> fields{{6, Number("Ошибка ОФД", 1, 0, 1, 0)},
                                            {7, Number("Код ошибки ОФД", 1, 0, 255, 0)}};
    for (int line = 1; line <= 10; ++line) {
        const QByteArray label = "Лог обмена, строка " + QByteArray::number(line);
        fields.append({7 + line, Text(label.constData(), 64)});
    }
    return Table(number, "Состояние обмена с ОФД", 17, fields);
}

// Which link the register uses (Ethernet unless WiFi or RNDIS is on), the one TCP port it listens
// on over any of them (also its network links' TCPPort, ExchangeParamCommands.cpp) and its WiFi network.
TTableDef LinkTable(int number)
{
    return Table(number, "Сетевые интерфейсы", 9,
                 {{3, Number("Обмен с ОФД по сети ККТ", 1, 0, 1, 0)}, {4, Number("TCP-порт", 2, 0, 65535, 7778)},
                  {6, Number("WiFi", 1, 0, 1, 0)}, {7, Text("Имя сети WiFi", 32)}, {8, Text("Пароль WiFi", 64)},
                  {9, Number("RNDIS", 1, 0, 1, 0)}});
}

// The WiFi link's addresses, as text: DHCP, and none obtained while WiFi is off.
TTableDef WiFiTable(int number)
{
    return {number, QStringLiteral("Параметры WiFi"), 1,
            {Number("Статический IP-адрес", 1, 0, 1, 0), Text("IP-адрес", 15, "0.0.0.0"), Text("Маска подсети", 15, "0.0.0.0"),
             Text("Шлюз", 15, "0.0.0.0"), Text("DNS", 15, "0.0.0.0")}};
}

// The memory card's state, as the register finds it in its slot: 0 a card ready, 1 none, 2 one it
// cannot read.
TTableDef SDCardTable(int number)
{
    return {number, QStringLiteral("SD-карта"), 1, {Number("Состояние SD-карты", 1, 0, 2, 0)}};
}

// A row a payment of the closings (PaymentKinds.h): the cashless types 3 to 13 are the shop's to name.
QList<OleVariant> PaymentNames()
{
    QList<OleVariant> payments(PaymentKind::PaymentCount, OleVariant(QString()));
    payments[0] = OleVariant(QStringLiteral("НАЛИЧНЫМИ"));
    payments[1] = OleVariant(QStringLiteral("ЭЛЕКТРОННЫМИ"));
    payments[13] = OleVariant(QStringLiteral("ПРЕДОПЛАТА"));
    payments[14] = OleVariant(QStringLiteral("ПОСТОПЛАТА"));
    payments[15] = OleVariant(QStringLiteral("ВСТРЕЧНОЕ ПРЕДОСТАВЛЕНИЕ"));
    return payments;
}

QList<OleVariant> DepartmentNames()
{
    QList<OleVariant> departments;
    for (int row = 1; row <= 16; ++row)
        departments << OleVariant(QStringLiteral("ОТДЕЛ %1").arg(row));
    return departments;
}

// The tables a model keeps between its others, by number: a walk of the tables from 1 meets no gap
// before the last (the driver's 93 marks the end). Only the print form (8) is one a page writes.
TTableDef SpareTable(int number)
{
    switch (number) {
    case 3:
        return {number, QStringLiteral("Наименования типов оплат"), PaymentKind::PaymentCount, {Text("Наименование", 24, "", PaymentNames())}};
    case 5:
        return {number, QStringLiteral("Наименования отделов"), 16, {Text("Наименование", 24, "", DepartmentNames())}};
    case 7:
        return {number, QStringLiteral("Параметры печати"), 1,
                {Number("Яркость печати", 1, 1, 15, 8), Number("Скорость печати", 1, 0, 3, 2),
                 Number("Межстрочный интервал", 1, 0, 24, 0), Number("Печать логотипа", 1, 0, 1, 0)}};
    case 8:
        return PrintFormTable(number);
    case 9:
        return {number, QStringLiteral("Дисплей покупателя"), 1,
                {Number("Дисплей подключен", 1, 0, 1, 0), Text("Приветствие", 20, "ДОБРО ПОЖАЛОВАТЬ")}};
    case 11:
        return {number, QStringLiteral("Звуковые сигналы"), 1,
                {Number("Сигнал при ошибке", 1, 0, 1, 1), Number("Сигнал при окончании бумаги", 1, 0, 1, 1)}};
    case 12:
        return {number, QStringLiteral("Шрифты документов"), 1,
                {Number("Шрифт реквизитов", 1, 1, 5, 1), Number("Шрифт итога", 1, 1, 5, 2),
                 Number("Шрифт клише", 1, 1, 5, 1)}};
    case 13:
        return {number, QStringLiteral("Контрольная лента"), 1,
                {Number("Печатать копию на контрольной ленте", 1, 0, 1, 0), Number("Хранить документов", 2, 0, 1000, 100)}};
    case 16:
        return {number, QStringLiteral("Штрих-код в чеке"), 1,
                {Number("Печатать штрих-код", 1, 0, 1, 0), Number("Тип штрих-кода", 1, 0, 8, 0)}};
    case 18:
        return {number, QStringLiteral("Заголовки документов"), 4, {Text("Заголовок", 48)}};
    case 19:
        return {number, QStringLiteral("QR-код в чеке"), 1,
                {Number("Размер модуля", 1, 1, 8, 4), Number("Выравнивание", 1, 0, 2, 1)}};
    case 20:
        return {number, QStringLiteral("Параметры печати отчетов"), 1,
                {Number("Печатать отчет по отделам", 1, 0, 1, 0), Number("Печатать отчет по налогам", 1, 0, 1, 0)}};
    case 21:
        return {number, QStringLiteral("Проверка кодов маркировки"), 1,
                {Number("Режим проверки", 1, 0, 2, 1), Number("Таймаут ответа, с", 1, 1, 60, 10)}};
    case 22:
        return {number, QStringLiteral("Платежный терминал"), 1,
                {Number("Терминал подключен", 1, 0, 1, 0), Number("Номер COM-порта", 1, 0, 16, 0)}};
    case 23:
        return {number, QStringLiteral("Весы"), 1, {Number("Весы подключены", 1, 0, 1, 0), Number("Номер COM-порта", 1, 0, 16, 0)}};
    default:
        return {number, QStringLiteral("Техническое обслуживание"), 1,
                {Number("Интервал обслуживания, дней", 2, 0, 365, 90), Text("Телефон сервиса", 20)}};
    }
}

// Numbers the model's tables 1 to its last without a gap, taking the spare tables where it has none.
void FillTableGaps(TModelProfile &profile)
{
    int last = 0;
    for (const TTableDef &table : profile.Tables)
        last = std::max(last, table.Number);
    for (int number = 1; number < last; ++number)
        if (!profile.Table(number))
            profile.Tables << SpareTable(number);
}

// Model parameters every model shares; each profile sets its own on top.
QHash<int, OleVariant> CommonParams()
{
    QHash<int, OleVariant> params;
    for (int number : {1, 2, 3, 4, 5, 6, 9, 11, 14, 21, 35, 41, 42, 45, 46, 47, 48, 50, 51, 52, 54, 71})
        params.insert(number, OleVariant(true));
    for (int number : {7, 8, 10, 13, 15, 16, 17, 18, 19, 20, 22, 23, 26, 34, 40, 44, 49, 57})
        params.insert(number, OleVariant(false));
    params.insert(12, OleVariant(0));   // tax calculation field
    params.insert(24, OleVariant(12));  // font 1 width, dots
    params.insert(25, OleVariant(24));  // font 2 width
    params.insert(27, OleVariant(1));   // first line of graphics
    params.insert(29, OleVariant(12));  // INN digits
    params.insert(30, OleVariant(10));  // registration number digits
    params.insert(36, OleVariant(0));   // tax inspector's default password
    params.insert(37, OleVariant(30));  // system administrator's default password
    params.insert(38, OleVariant(16));  // long registration number digits
    params.insert(39, OleVariant(16));  // long serial number digits
    params.insert(53, OleVariant(255)); // longest command
    params.insert(55, OleVariant(72));  // widest raw line, in bytes: 576 dots
    return params;
}

// A model with a fiscal storage: the layout of its registration settings, and the numbers of its
// fiscal-storage, operator and automat tables, which model parameters 72, 73 and 75 report.
TModelProfile StorageModel(const char *key, const char *description, int model, bool newLayout, int storageTable,
                           int ofdTable, int automatTable, int formatVersion = 4)
{
    TModelProfile profile;
    profile.Key = QString::fromUtf8(key);
    profile.Description = QString::fromUtf8(description);
    profile.Model = model;
    profile.Params = CommonParams();
    profile.Params.insert(28, OleVariant(newLayout));
    profile.Params.insert(31, OleVariant(1));
    profile.Params.insert(32, OleVariant(model));
    profile.Params.insert(72, OleVariant(storageTable));
    profile.Params.insert(73, OleVariant(ofdTable));
    profile.Params.insert(75, OleVariant(automatTable));
    profile.Tables = CommonTables();
    profile.Tables << FiscalStorageTable(storageTable) << OfdTable(ofdTable) << AutomatTable(automatTable)
                   << RegionalTable(17, formatVersion) << SDCardTable(14);
    profile.FormatVersion = formatVersion;
    profile.ExtendedModesTable = storageTable;
    profile.FNSoftVersion = QStringLiteral("fn v 2.0.1");
    profile.SoftVersion = QStringLiteral("D.4");  // format 1.2
    return profile;
}

const QList<TFontMetrics> &WideFonts()
{
    static const QList<TFontMetrics> fonts{{576, 12, 24}, {576, 24, 45}, {576, 12, 20}, {576, 16, 24}, {576, 8, 16}};
    return fonts;
}

TModelProfile NetworkedProfile(const char *key)
{
    TModelProfile networked = StorageModel(key, "ЭМУЛЯТОР-Ф 04", 45, false, 18, 19, 24);
    networked.Tables << FormatTable(10) << NetworkAccessTable(15) << EthernetTable(16) << ExchangeStateTable(20)
                     << LinkTable(21) << WiFiTable(22);
    networked.Fonts = WideFonts();
    networked.Interfaces = {Interface::Rs232, Interface::Usb, Interface::WiFi, Interface::TcpSocket};
    networked.Network = {16, 21, 22};
    networked.LoaderVersion = QStringLiteral("3.12");
    networked.UpgradeBoardVersion = QStringLiteral("UB-2 1.07");
    networked.Params.insert(17, OleVariant(true));  // a kiosk model: its receipts leave through a presenter
    return networked;
}

// The newest firmware corrects the receipt being made where the older ones print a storno.
TModelProfile NewerProfile(const char *key)
{
    // Its automat's table is 16, where the programs' paths for the newer layout write the number.
    TModelProfile newer = StorageModel(key, "ЭМУЛЯТОР-Ф 01", 16, true, 18, 19, 16);
    newer.Params.insert(31, OleVariant(TModelProfile::CorrectingReceipts));
    // Its tables still run to 24, the last a spare of its own.
    newer.Tables << NetworkTable(15) << FormatTable(10) << ExtendedModesTable(13) << SpareTable(24);
    newer.ExtendedModesTable = 13;
    newer.Fonts = WideFonts();
    // A compact model: a phone or tablet reaches it by Bluetooth.
    newer.Interfaces = {Interface::Rs232, Interface::Bluetooth, Interface::Usb, Interface::TcpSocket};
    newer.SeededNotifications = 3;
    newer.LoaderVersion = QStringLiteral("4.02");
    newer.FNSoftVersion = QStringLiteral("fn_v_1_2 4.1.2");
    return newer;
}

// Its storage table past the others: table 20 is the exchange with the operator, as the pages read it.
TModelProfile OlderProfile(const char *key)
{
    // Its firmware predates format 1.1: it makes documents of 1.05.
    TModelProfile older = StorageModel(key, "ЭМУЛЯТОР-Ф 02", 37, false, 26, 21, 25, 2);
    older.Params.insert(55, OleVariant(432));
    older.Tables << NetworkTable(15) << ServiceTable(10) << ExchangeStateTable(20);
    older.AnswersOSUStatus = false;
    older.Fonts = {{432, 12, 24}, {432, 24, 45}, {432, 12, 20}};
    older.Interfaces = {Interface::Rs232, Interface::Usb, Interface::TcpSocket};
    older.OperationRegisterCount = 200;  // its firmware predates the registers past 199
    older.LoaderVersion = QStringLiteral("2.07");
    older.SoftVersion = QStringLiteral("C.2");  // before format 1.2
    return older;
}

TModelProfile MemoryProfile(const char *key)
{
    TModelProfile memory;
    memory.Key = QString::fromUtf8(key);
    memory.Description = QStringLiteral("ЭМУЛЯТОР-К 03");
    memory.Model = 6;
    memory.Params = CommonParams();
    for (int number : {28, 71})
        memory.Params.insert(number, OleVariant(false));
    memory.Params.insert(22, OleVariant(true));  // a journal roll
    memory.Params.insert(40, OleVariant(true));  // a wrong inspector password blocks it
    memory.Params.insert(31, OleVariant(0));
    memory.Params.insert(32, OleVariant(6));
    memory.Params.remove(55);
    memory.Params.insert(51, OleVariant(false));  // its graphics load a line a command
    memory.Tables = CommonTables();
    memory.Fonts = {{432, 12, 24}, {432, 24, 45}};
    memory.Interfaces = {Interface::Rs232, Interface::Usb};  // no network: it predates the operator
    memory.AttributeCount = 4;  // none of the buyer's contacts
    memory.SoftVersion = QStringLiteral("A.4");
    return memory;
}

struct TProfileMaker
{
    const char *Key;
    TModelProfile (*Make)(const char *key);
};

// The models in the driver's order (ModelIndex), the default first.
constexpr TProfileMaker ProfileMakers[] = {
    {"fs-net", NetworkedProfile}, {"fs-new", NewerProfile}, {"fs-old", OlderProfile}, {"fm", MemoryProfile}};
constexpr qsizetype ProfileCount = std::size(ProfileMakers);

// Each model is made the first time it is asked for: a start needs only the one it emulates. Made once
// and kept for the whole run, as the emulated registers keep their model by reference.
const TModelProfile &ProfileAt(qsizetype index)
{
    static std::array<std::once_flag, ProfileCount> made;
    static std::array<std::optional<TModelProfile>, ProfileCount> profiles;
    std::call_once(made[index], [index] {
        TModelProfile profile = ProfileMakers[index].Make(ProfileMakers[index].Key);
        FillTableGaps(profile);
        profiles[index] = std::move(profile);
    });
    return *profiles[index];
}

qsizetype ProfileIndex(const QString &key)
{
    for (qsizetype i = 0; i < ProfileCount; ++i)
        if (key == QLatin1String(ProfileMakers[i].Key))
            return i;
    return -1;
}

} // namespace

const TTableDef *TModelProfile::Table(int number) const
{
    const auto found = std::find_if(Tables.cbegin(), Tables.cend(), [number](const TTableDef &t) { return t.Number == number; });
    return found == Tables.cend() ? nullptr : &*found;
}

int TModelProfile::ReceiptKind() const
{
    qint32 kind = 0;
    Params.value(31).ToInteger(kind);
    return kind;
}

const TFontMetrics *TModelProfile::Font(int number) const
{
    return number >= 1 && number <= Fonts.size() ? &Fonts[number - 1] : nullptr;
}

int TModelProfile::LineWidth(int font) const
{
    const TFontMetrics *metrics = Font(font);
    if (!metrics)
        return 0;
    return metrics->CharWidth > 0 ? qMax(metrics->PrintWidth / metrics->CharWidth, 1) : 40;
}

bool TModelProfile::HasFiscalStorage() const
{
    bool present = false;
    Params.value(71).ToWordBool(present);
    return present;
}

bool TModelProfile::HasPresenter() const
{
    bool present = false;
    Params.value(17).ToWordBool(present);
    return present;
}

QList<std::reference_wrapper<const TModelProfile>> ModelProfiles()
{
    QList<std::reference_wrapper<const TModelProfile>> profiles;
    for (qsizetype i = 0; i < ProfileCount; ++i)
        profiles.append(ProfileAt(i));
    return profiles;
}

const TModelProfile &ModelProfile(const QString &key)
{
    const qsizetype index = ProfileIndex(key);
    return ProfileAt(index < 0 ? 0 : index);
}

const TModelProfile &DefaultModelProfile()
{
    return ProfileAt(0);
}

bool IsModelProfileKey(const QString &key)
{
    return ProfileIndex(key) >= 0;
}

int ModelProfileIndex(const TModelProfile &profile)
{
    const qsizetype index = ProfileIndex(profile.Key);
    return int(index < 0 ? ProfileCount : index) + 1;
}

QString ModelParamDescription(int number)
{
    static const QHash<int, QString> texts{
        {1, QStringLiteral("Датчик контрольной ленты")}, {2, QStringLiteral("Оптический датчик контрольной ленты")},
        {3, QStringLiteral("Рычаг контрольной ленты")}, {4, QStringLiteral("Датчик чековой ленты")},
        {5, QStringLiteral("Оптический датчик чековой ленты")}, {6, QStringLiteral("Рычаг чековой ленты")},
        {7, QStringLiteral("Верхний датчик подкладного документа")},
        {8, QStringLiteral("Нижний датчик подкладного документа")}, {9, QStringLiteral("Датчик крышки")},
        {10, QStringLiteral("Датчик переполнения ЭКЛЗ")}, {11, QStringLiteral("Расчет налогов")},
        {12, QStringLiteral("Поле расчета налогов")}, {13, QStringLiteral("Денежный ящик как презентер")},
        {14, QStringLiteral("Датчик денежного ящика")}, {15, QStringLiteral("Датчик бумаги на входе презентера")},
        {16, QStringLiteral("Датчик бумаги на выходе презентера")}, {17, QStringLiteral("Презентер")},
        {18, QStringLiteral("Команды презентера")}, {19, QStringLiteral("Купюроприемник")},
        {20, QStringLiteral("Подкладной документ")}, {21, QStringLiteral("Нефискальный документ")},
        {22, QStringLiteral("Контрольная лента")}, {23, QStringLiteral("Клавиатура НИ")},
        {24, QStringLiteral("Ширина шрифта 1")}, {25, QStringLiteral("Ширина шрифта 2")},
        {26, QStringLiteral("Перестановка байт линии")}, {27, QStringLiteral("Первая линия графики")},
        {28, QStringLiteral("Новый формат таблиц")}, {29, QStringLiteral("Число цифр ИНН")},
        {30, QStringLiteral("Число цифр РНМ")}, {31, QStringLiteral("Вид чека")}, {32, QStringLiteral("Код модели")},
        {34, QStringLiteral("Электронный журнал")}, {35, QStringLiteral("Отрезчик")},
        {36, QStringLiteral("Пароль НИ по умолчанию")}, {37, QStringLiteral("Пароль администратора по умолчанию")},
        {38, QStringLiteral("Число цифр длинного РНМ")}, {39, QStringLiteral("Число цифр длинного заводского номера")},
        {40, QStringLiteral("Блокировка по паролю НИ")}, {41, QStringLiteral("Ведущие нули ИНН")},
        {42, QStringLiteral("Ведущие нули РНМ")}, {44, QStringLiteral("Альтернативный протокол")},
        {45, QStringLiteral("Перенос нефискальных строк")}, {46, QStringLiteral("Перенос нефискальных строк шрифтом")},
        {47, QStringLiteral("Перенос фискальных строк")}, {48, QStringLiteral("Перенос фискальных строк шрифтом")},
        {49, QStringLiteral("Старший кассир")}, {50, QStringLiteral("Результат последней печати")},
        {51, QStringLiteral("Загрузка графики блоками")}, {52, QStringLiteral("Описание ошибок")},
        {53, QStringLiteral("Максимальная длина команды")}, {54, QStringLiteral("Флаги печати графики")},
        {55, QStringLiteral("Максимальная ширина линии")}, {57, QStringLiteral("СКНО")},
        {71, QStringLiteral("Фискальный накопитель")}, {72, QStringLiteral("Номер таблицы ФН")},
        {73, QStringLiteral("Номер таблицы ОФД")}, {75, QStringLiteral("Номер таблицы автоматического режима")},
    };
    return texts.value(number, QStringLiteral("Параметр %1").arg(number));
}
