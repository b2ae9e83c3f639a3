/*
 * Writes the blocks of the "ОФД" page. Four formatters turn records of the storage's answers into
 * lines. AddOFDExchangeSettings instead reads the register's device tables through the driver, one
 * read per line, so a failing read stops it with the earlier lines kept; it ends with the proxy
 * service's state from the service manager. The two ToStr functions map codes to texts, with a
 * fallback for unknown values.
 */
#include "FNOFDReport.h"

#include "BinUtils.h"
#include "CodePage.h"
#include "DateTimeText.h"
#include "MemoText.h"
#include "ServiceManager.h"
#include "bench/core/untDriver.h"
#include "bench/core/untUtil.h"
#include "gnugettext.h"

namespace {

// The exchange's state and log: row 1 of table 20 on every model that has it.
constexpr int ExchangeTable = 20;
// In row 1 of the exchange table, field 6 is the error flag, 7 its code, and fields 8 through 17
// are ten lines of log.
constexpr int ErrorFlagField = 6;
constexpr int ErrorCodeField = 7;
constexpr int FirstLogField = 8;
constexpr int LastLogField = 17;
// Table 16 holds the static-address flag at field 1, the IP address at 3..6, the Socks5 switch at
// 19, its address at 20..23 and its port at 24.
constexpr int EthernetTable = 16;

QString Text(TDriver &d, int table, int field)
{
    // Every read here is of row 1; the table's bytes go through AnsiToString to become text.
    return AnsiToString(d.ReadTableStr(table, 1, field));
}

// Four one-byte fields from `first` on, "a.b.c.d".
QString Address(TDriver &d, int first)
{
    QStringList octets;
    for (int field = first; field < first + 4; ++field)
        octets << QString::number(d.ReadTableInt(EthernetTable, 1, field));
    return octets.join(QLatin1Char('.'));
}

void AddHeading(TMemoLines &lines, TResText heading)
{
    lines.AddSeparator();
    lines.Add(GetRes(heading));
    lines.AddSeparator();
}

} // namespace

TMemoLines FNOFDLines()
{
    return TMemoLines(24, 40);
}

void AddInfoExchangeStatus(TMemoLines &lines, const TInfoExchangeStatus &s)
{
    lines.AddSeparator();
    lines.AddLine(GetRes("Статус инф. обмена"), HexStr(s.InfoExchangeStatus(), 1) + QLatin1Char('h'));
    lines.AddSeparator();
    static constexpr TResText bits[] = {
        N_("Транспортное соединение установлено"), N_("Есть сообщение для передачи в ОФД"),
        N_("Ожидание ответного сообщения от ОФД"), N_("Есть команда от ОФД"),
        N_("Изменились настройки соединения с ОФД"), N_("Ожидание ответа на команду от ОФД")};
    // Bits 0..5 get a line each: status 0x05 gives yes for the established connection and the
    // awaited reply, and no for the rest.
    for (int bit = 0; bit < int(std::size(bits)); ++bit)
        lines.AddBool(GetRes(bits[bit]), (s.InfoExchangeStatus() >> bit) & 1);
    lines.AddSeparator();
    // Only 1 counts as reading; any other value is written as no.
    lines.AddBool(GetRes("Состояние чтения сообщения"), s.MessageState() == 1);
    lines.AddLine(GetRes("Количество сообщений для ОФД"), s.MessageCount());
    lines.AddLine(GetRes("Номер документа для ОФД первого в очереди"), s.DocumentNumber());
    lines.AddLine(GetRes("Дата и время документа для ОФД первого в очереди"), DriverDateTimeToStr(s.Date(), s.Time()));
}

void AddUnconfirmedDocCount(TMemoLines &lines, const TUnconfirmedDocCount &count)
{
    lines.AddLine(GetRes("Кол-во неподтвержденных документов"), count.DocumentCount());
}

void AddOFDTicket(TMemoLines &lines, const TOFDTicket &t)
{
    lines.AddSeparator();
    lines.Add(GetRes("Квитанция"));
    lines.AddSeparator();
    lines.AddLine(GetRes("Дата и время"), DriverDateTimeToStr(t.Date(), t.Time()));
    lines.AddLine(GetRes("Фискальный признак ОФД"), BytesToHex(StringToAnsi(t.FiscalSignOFD())));
    lines.AddLine(GetRes("Номер ФД"), Unsigned(t.DocumentNumber()));
}

void AddKMServerExchangeStatus(TMemoLines &lines, const TKMServerExchangeStatus &s)
{
    // Each label carries its own padding and colon; the last one is a character longer, as it always was.
    lines.Add(GetRes("Состояние передачи уведомлений   : ") + NumberAndText(s.MessageState(), MessageStateToStr(s.MessageState())));
    lines.Add(GetRes("Количество уведомлений в очереди : ") + QString::number(s.MessageCount()));
    lines.Add(GetRes("Номер текущего уведомления       : ") + QString::number(s.MessageNumber()));
    // A zero date and time means no notification is current, so the line says every notification
    // has its ticket.
    if (s.Date().Value + s.Time().Value != 0)
        lines.Add(GetRes("Дата и время текущего уведомления: ") + DriverDateTimeToStr(s.Date(), s.Time()));
    else
        lines.Add(GetRes("Дата и время текущего уведомления: на все уведомления получена квитанция"));
    lines.Add(GetRes("Заполн. обл. хранения уведомлений  : ") + QString::number(s.FreeMemorySize()) + QLatin1Char('%'));
}

void AddOFDExchangeSettings(TMemoLines &lines, TDriver &d)
{
    AddHeading(lines, N_(" Лог обмена с ОФД"));
    const int flag = d.ReadTableInt(ExchangeTable, 1, ErrorFlagField);
    const int code = d.ReadTableInt(ExchangeTable, 1, ErrorCodeField);
    lines.Add(GetRes(" Код ответа ОФД: ") + OFDErrorToStr(flag, code));
    // Empty log fields are skipped, so the memo shows only the used ones.
    for (int field = FirstLogField; field <= LastLogField; ++field) {
        const QString text = Text(d, ExchangeTable, field);
        if (!text.isEmpty())
            lines.AddMemoLine(text);
    }

    AddHeading(lines, N_(" Параметры обмена с ОФД"));
    lines.Add(GetRes(" ИНН ОФД    : ") + Text(d, 18, 12));
    lines.Add(GetRes(" Сервер ОФД : ") + Text(d, 19, 1));
    lines.Add(GetRes(" Порт ОФД   : ") + QString::number(d.ReadTableInt(19, 1, 2)));
    lines.Add(QString());
    lines.Add(d.ReadTableInt(EthernetTable, 1, 1) != 0 ? GetRes(" IP KKT     : Статический") : GetRes(" IP KKT     : Динамический"));
    lines.Add(GetRes(" IP ККТ     : ") + Address(d, 3));
    lines.Add(QString());
    lines.Add(d.ReadTableInt(EthernetTable, 1, 19) != 0 ? GetRes(" Socks5 клиент: Включен") : GetRes(" Socks5 клиент: Выключен"));
    lines.Add(GetRes(" IP Socks5  : ") + Address(d, 20));
    lines.Add(GetRes(" Порт Socks5: ") + QString::number(d.ReadTableInt(EthernetTable, 1, 24)));
    lines.Add(QString());

    const QString service = QString::fromLatin1(ProxyServiceName);
    // Installation is checked first; a service that is not installed is reported as neither
    // running nor stopped.
    const QString state = !ServiceInstalled(service) ? GetRes("Служба не установлена")
                          : ServiceRunning(service)   ? GetRes("Служба запущена")
                                                      : GetRes("Служба остановлена");
    lines.Add(QStringLiteral(" Pelvane    : ") + state);
}

QString MessageStateToStr(int value)
{
    static constexpr TResText texts[] = {N_("нет активного обмена"), N_("начато чтение уведомления"),
                                         N_("ожидание квитанции на уведомление")};
    // Values 0..2 index the texts; negatives and anything larger get the fallback.
    return value >= 0 && value < int(std::size(texts)) ? GetRes(texts[value]) : GetRes("неизвестное значение");
}

QString OFDErrorToStr(int flag, int code)
{
    // A zero flag means no error, whatever the code field holds.
    if (flag == 0)
        return GetRes("0, Нет ошибок");
    static constexpr TResText texts[] = {N_("Неверный фискальный признак"), N_("Неверный формат квитанции"),
                                         N_("Неверный номер ФД"),           N_("Неверный номер ФН"),
                                         N_("Неверный CRC"),                N_("Неверный ИНН ОФД")};
    // Codes 1..6 index from zero: code 5 picks texts[4], "Неверный CRC", while 0 or 7 gets the
    // unknown-code text.
    return NumberAndText(code, code >= 1 && code <= int(std::size(texts)) ? GetRes(texts[code - 1])
                                                                          : GetRes("Неизвестный код ошибки"));
}
