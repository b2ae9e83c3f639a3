/*
 * Reads the client firm's registration-parameter file and writes its three reports, all as "name:
 * value" lines. TZeltAttrs indexes the lines once by upper-cased name and converts values with
 * strict checks. LoadFromZeltLines pulls each attribute from that index into TRegParams and builds
 * the tax-system, agent and work-mode bytes from single flags. The *Lines functions lay out the
 * reports with Line, in the same form the index reads. The Save functions hand those lines to
 * WriteTextLines.
 */
#include "ZeltFile.h"

#include "Exceptions.h"
#include "FileUtils.h"
#include "RegParams.h"

#include <algorithm>

namespace {

// Used by the "дата, время" line of both reports: two-digit day and month, a four-digit year, then
// a 24-hour time with seconds.
const QString DateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

// Whether bit `bit` of value is set: for 10 (binary 1010), bit 1 gives true and bit 2 gives false.
bool Bit(int value, int bit)
{
    return (value >> bit) & 1;
}

// Ties a file attribute's name to the bit it sets in one parameter byte.
struct TFlagBit
{
    const char *Name;
    int Bit;
};

// The agent flags and the work-mode flags, in the order the file is read.
const TFlagBit AgentFlags[] = {{"Признак банковского агента", 0}, {"Признак банковского субагента", 1},
                               {"признак платежного агента", 2}, {"Признак платежного субагента", 3}};
// The bits are not in ascending order. A file missing several of these attributes raises for the
// first one in this order.
const TFlagBit WorkModeFlags[] = {{"автономный режим", 1},    {"признак АС БСО", 4}, {"признак шифрования", 0},
                                  {"автоматический режим", 2}, {"признак услуги", 3}, {"признак расчетов в интернете", 5}};

// ORs in the bit of each flag whose attribute reads "1". Bank agent and payment agent set, the
// rest "0", gives bits 0 and 2, so 5. Every listed attribute must be present, since Bool throws on
// a missing one.
template <size_t N> quint8 Flags(const TZeltAttrs &attrs, const TFlagBit (&flags)[N])
{
    quint8 value = 0;
    for (const TFlagBit &flag : flags)
        if (attrs.Bool(QString::fromUtf8(flag.Name)))
            value |= quint8(1 << flag.Bit);
    return value;
}

// Writes "name: value", the form the TZeltAttrs constructor splits back at its first colon.
QString Line(const char *name, const QString &value)
{
    return QString::fromUtf8(name) + QStringLiteral(": ") + value;
}

} // namespace

TZeltAttrs::TZeltAttrs(const QStringList &lines)
{
    // A line holds the attribute its text before the first ":" names, upper-cased; the first line wins.
    for (const QString &line : lines) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = line.left(colon).toUpper();
        if (FValues.contains(key))
            continue;
        // Everything after the first colon is kept, further colons included: "Сервер ОФД: host:21"
        // gives the key "СЕРВЕР ОФД" and the value "host:21".
        QString value = line.mid(colon + 1);
        if (value.startsWith(u' '))
            value.remove(0, 1);
        FValues.insert(key, value);
    }
}

QString TZeltAttrs::Text(const QString &name) const
{
    const auto found = FValues.constFind(name.toUpper());
    if (found == FValues.cend())
        throw Exception(QStringLiteral("Не найден атрибут файла: ") + name);
    return *found;
}

bool TZeltAttrs::Bool(const QString &name) const
{
    // A missing attribute throws from Text rather than reading false.
    return Text(name).trimmed() == QLatin1String("1");
}

int TZeltAttrs::Int(const QString &name) const
{
    const QString value = Text(name).trimmed();
    // A sign may lead, so a negative number reaches the check that names it; nothing else but digits.
    const QStringView digits = value.startsWith(u'-') || value.startsWith(u'+') ? QStringView(value).mid(1) : QStringView(value);
    bool ok = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    // The digit check comes first, so toInt sees only a sign and digits. toInt still clears ok on
    // overflow, so "99999999999" passes the check and is then refused, as are "4 2" and a lone
    // "-".
    const int number = ok ? value.toInt(&ok) : 0;
    if (!ok)
        RaiseBadValue(name, value);
    return number;
}

int TZeltAttrs::Int(const QString &name, int min, int max) const
{
    const int number = Int(name);
    // The error quotes the trimmed text, read again, not the parsed number: an out-of-range "+070"
    // shows as "+070".
    if (number < min || number > max)
        RaiseBadValue(name, Text(name).trimmed());
    return number;
}

void TZeltAttrs::RaiseBadValue(const QString &name, const QString &value)
{
    throw Exception(QStringLiteral("Некорректное значение атрибута файла\"%1\": %2").arg(name, value));
}

QString GetZeltAttr(const QStringList &lines, const QString &name)
{
    // Each of these three builds a new index for its single lookup. LoadFromZeltLines, which reads
    // many attributes, keeps one TZeltAttrs instead.
    return TZeltAttrs(lines).Text(name);
}

bool GetZeltAttrBool(const QStringList &lines, const QString &name)
{
    return TZeltAttrs(lines).Bool(name);
}

int GetZeltAttrInt(const QStringList &lines, const QString &name)
{
    return TZeltAttrs(lines).Int(name);
}

quint8 ZeltTaxSystemBit(int number)
{
    // For example, 3 gives 8 and 0 gives 1. LoadFromZeltLines passes only 0..5.
    return quint8(1 << number);
}

QString ZeltBoolStr(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString ZeltTaxSystemText(quint8 taxSystem)
{
    // Bits 6 and 7 are never looked at. 12 (bits 2 and 3) gives "2", and 64 gives an empty text.
    for (int bit = 0; bit <= 5; ++bit)
        if (Bit(taxSystem, bit))
            return QString::number(bit);
    return QString();
}

void LoadFromZeltLines(TRegParams &p, const QStringList &lines)
{
    const TZeltAttrs attrs(lines);
    p.User = attrs.Text(QStringLiteral("наименование пользователя"));
    p.Address = attrs.Text(QStringLiteral("Адрес"));
    p.INN = attrs.Text(QStringLiteral("ИНН пользователя"));
    p.RNM = attrs.Text(QStringLiteral("рег. номер ККТ"));
    // The file names one tax system as a number, stored as the single matching bit: "3" becomes 8.
    const int taxSystem = attrs.Int(QStringLiteral("системы налогообложения"));
    if (taxSystem < 0 || taxSystem > 5)
        throw Exception(QStringLiteral("Некорректная система налогообложения: %1").arg(taxSystem));
    p.TaxSystem = ZeltTaxSystemBit(taxSystem);
    p.Agent = 0;
    p.Agent = Flags(attrs, AgentFlags);
    p.WorkMode = 0;
    p.WorkMode = Flags(attrs, WorkModeFlags);
    p.LotterySign = attrs.Bool(QStringLiteral("признак лотереи"));
    p.DeliveryTradeSign = attrs.Bool(QStringLiteral("признак развозной торговли"));
    p.ExciseSign = attrs.Bool(QStringLiteral("признак продажи подакцизных товаров"));
    p.GameSign = attrs.Bool(QStringLiteral("признак проведения игр"));
    p.PayTerminalSign = attrs.Bool(QStringLiteral("признак платежный терминал"));
    p.PrinterInAutomat = attrs.Bool(QStringLiteral("признак установки принтера в автомате"));
    // The file's flags are the extended modes too: left at the 255 of a fresh choice, the registration
    // would claim every one of them.
    p.WorkModeEx = quint8(int(p.ExciseSign) | int(p.GameSign) << 1 | int(p.LotterySign) << 2 | int(p.PrinterInAutomat) << 3);
    p.PayPlace = attrs.Text(QStringLiteral("место расчетов"));
    p.OFDName = attrs.Text(QStringLiteral("наименование ОФД"));
    p.OFDINN = attrs.Text(QStringLiteral("ИНН ОФД"));
    p.OFDServer = attrs.Text(QStringLiteral("Сервер ОФД"));
    // The register refuses a port outside 1..65535 only when the registration writes it (for a register
    // linked to an operator), after the tables before it.
    p.OFDPort = p.OFDEnabled ? attrs.Int(QStringLiteral("Порт"), 1, 65535) : attrs.Int(QStringLiteral("Порт"));
}

void LoadFromZeltFile(TRegParams &params, const QString &fileName)
{
    LoadFromZeltLines(params, ReadTextLines(fileName, MaxZeltFileSize));
}

QStringList KKTParamsLines(const TZeltKKTParamsRec &r)
{
    return {QStringLiteral("Параметры ФР"), QString(36, u'='), Line("Код завода", r.FactoryCode),
            Line("зав. номер ККТ", r.KKTSerial), Line("Модель ККТ", r.KKTModel), Line("зав. номер ФН", r.FNSerial),
            Line("Модель ФН", r.FNModel), Line("Версия модели", r.KKTModelNumber), Line("Номер автомата", r.AutomatNumber),
            QStringLiteral("Производитель: KOVRANT")};
}

QStringList CloseReportLines(const TZeltCloseFNRec &r)
{
    // The document-type line is fixed at 3, the kind ZeltFileName uses for the archive closing.
    return {QStringLiteral("Отчёт о закрытии архива"), QString(37, u'='), QStringLiteral("Тип документа: 3"),
            Line("наименование пользователя", r.UserName), Line("адрес", r.Address), Line("место расчетов", r.PayPlace),
            Line("ИНН пользователя", r.INN), Line("рег. номер ККТ", r.RNM), Line("зав. номер ККТ", r.KKTSerial),
            Line("версия ФФД", QString::number(r.FFD)), Line("номер смены", QString::number(r.SessionNumber)),
            Line("кассир", r.Cashier), Line("ИНН кассира", r.CashierINN), Line("зав. номер ФН", r.FNSerial),
            Line("дата, время", r.DateTime.toString(DateTimeFormat)),
            Line("порядковый номер ФД", QString::number(r.DocNumber)), Line("ФП документа", r.FiscalSign)};
}

QStringList ZeltRegReportLines(const TRegParams &p)
{
    // Shares attribute names and bit positions with the loader but has no server or port line, so
    // LoadFromZeltLines would not accept this report as a parameter file. The tax system shows
    // only its lowest set bit.
    QStringList lines = {
        QStringLiteral("Отчёт о регистрации"), QString(36, u'='), Line("наименование пользователя", p.User),
        Line("адрес", p.Address), Line("ИНН пользователя", p.INN), Line("рег. номер ККТ", p.RNM),
        Line("зав. номер ККТ", p.KKTSerial), Line("системы налогообложения", ZeltTaxSystemText(p.TaxSystem)),
        Line("признак лотереи", ZeltBoolStr(p.LotterySign)), Line("признак проведения игр", ZeltBoolStr(p.GameSign)),
        Line("признак банковского агента", ZeltBoolStr(Bit(p.Agent, 0))),
        Line("признак банковского субагента", ZeltBoolStr(Bit(p.Agent, 1))),
        Line("признак платежного агента", ZeltBoolStr(Bit(p.Agent, 2))),
        Line("признак платежного субагента", ZeltBoolStr(Bit(p.Agent, 3))),
        Line("признак развозной торговли", ZeltBoolStr(p.DeliveryTradeSign)),
        Line("признак платежный терминал", ZeltBoolStr(p.PayTerminalSign)),
        Line("признак продажи подакцизных товаров", ZeltBoolStr(p.ExciseSign)),
        Line("Тип документа", QString::number(p.DocType)), Line("автономный режим", ZeltBoolStr(Bit(p.WorkMode, 1))),
        Line("признак услуги", ZeltBoolStr(Bit(p.WorkMode, 3))), Line("признак шифрования", ZeltBoolStr(Bit(p.WorkMode, 0))),
        Line("признак расчетов в интернете", ZeltBoolStr(Bit(p.WorkMode, 5))),
        Line("автоматический режим", ZeltBoolStr(Bit(p.WorkMode, 2))), Line("номер автомата", p.AutomatNumber),
        Line("ИНН ОФД", p.OFDINN)};
    // Only a re-registration gives a reason: a first registration after a storage replacement has none.
    if (!p.FirstTime)
        lines << Line("Код причины перерегистрации", QString::number(p.ReasonCode));
    // The FFD version appears twice, under two names, both taken from p.FFD.
    lines << Line("признак установки принтера в автомате", ZeltBoolStr(p.PrinterInAutomat))
          << Line("признак АС БСО", ZeltBoolStr(Bit(p.WorkMode, 4))) << Line("место расчетов", p.PayPlace)
          << Line("адрес сайта ФНС", TaxServiceSite) << Line("адрес электронной почты отправителя чека", ZeltSenderEmail)
          << Line("наименование ОФД", p.OFDName) << Line("версия ККТ", p.VersionKKT)
          << Line("версия ФФД ККТ", QString::number(p.FFD)) << Line("версия ФФД", QString::number(p.FFD))
          << Line("зав. номер ФН", p.FNSerial) << Line("дата, время", p.DateTime.toString(DateTimeFormat))
          << Line("порядковый номер ФД", QString::number(p.DocNumber)) << Line("ФП документа", p.FiscalSign)
          << Line("кассир", p.Cashier);
    return lines;
}

void SaveKKTParamsFile(const TZeltKKTParamsRec &rec, const QString &fileName)
{
    // Each Save pairs its Lines function with WriteTextLines, so a report's text is fixed by its
    // Lines function.
    WriteTextLines(fileName, KKTParamsLines(rec));
}

void SaveCloseReport(const TZeltCloseFNRec &rec, const QString &fileName)
{
    WriteTextLines(fileName, CloseReportLines(rec));
}

void SaveZeltRegReport(const TRegParams &params, const QString &fileName)
{
    WriteTextLines(fileName, ZeltRegReportLines(params));
}

QString ZeltFileName(int kind, const QString &serial, const QDate &date, const QString &factoryCode)
{
    // The kind is padded to two digits but never cut. Kind 4, factory code "F1" and serial "123"
    // give the date as yyyyMMdd followed by "_04_F1_123.txt"; kind 123 stays "123".
    return QStringLiteral("%1_%2_%3_%4.txt")
        .arg(date.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("%1").arg(kind, 2, 10, QLatin1Char('0')),
             factoryCode, serial);
}
