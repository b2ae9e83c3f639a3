#include "RegistrationReport.h"

#include "BinUtils.h"
#include "DocumentFormat.h"
#include "TagDictionary.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// The storage's documents nest structures three deep: its totals counters, in them the correction
// receipts' and in those each type's (an item, and in it its agent's or supplier's data or its fraction,
// go two deep). The TLV a receipt is sent may nest them as deep as its bytes allow, which no text shows
// or walk follows: one line for each level would grow the text with the square of its bytes, and the
// walk's recursion past the stack.
constexpr int DeepestStructure = 3;

// Each document type's title; another type is titled as a fiscal document.
const std::pair<int, const char *> DocumentTitles[] = {
    {1, "ОТЧЕТ О РЕГИСТРАЦИИ"},
    {11, "ОТЧЕТ ОБ ИЗМЕНЕНИИ ПАРАМЕТРОВ РЕГИСТРАЦИИ"},
    {2, "ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ"},
    {3, "КАССОВЫЙ ЧЕК"},
    {31, "КАССОВЫЙ ЧЕК КОРРЕКЦИИ"},
    {5, "ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ"},
    {6, "ОТЧЕТ О ЗАКРЫТИИ ФИСКАЛЬНОГО НАКОПИТЕЛЯ"},
    {21, "ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ"},
};

// The flag tag of each work-mode bit, bit 0 first, and of each extended work-mode bit.
const int WorkModeTags[] = {1056, 1002, 1001, 1109, 1110, 1108};
const int WorkModeExTags[] = {1207, 1193, 1126, 1221};

// 1.2's conditions of use that no flag of their own reports: a bit of 1290 each, from the work-mode
// bit (catering, wholesale) or the extended one (marked goods, pawnshop, insurance, vending machine),
// and the condition's name on paper.
struct TCondition
{
    bool Extended;
    int ModeBit;
    int ConditionBit;
    const char *Name;
};
constexpr TCondition Conditions[] = {
    {true, 4, 8, "ТОРГОВЛЯ МАРКИРОВАННЫМИ ТОВАРАМИ"},
    {true, 5, 9, "ЛОМБАРДНАЯ ДЕЯТЕЛЬНОСТЬ"},
    {true, 6, 10, "СТРАХОВАЯ ДЕЯТЕЛЬНОСТЬ"},
    {true, 7, 11, "ККТ С ТОРГОВЫМ АВТОМАТОМ"},
    {false, 6, 12, "ККТ В ОБЩЕСТВЕННОМ ПИТАНИИ"},
    {false, 7, 13, "ОПТОВАЯ ТОРГОВЛЯ С ОРГАНИЗАЦИЯМИ И ИП"},
};

quint32 ConditionsOfUse(const TRegistration &registration)
{
    quint32 conditions = 0;
    for (const TCondition &condition : Conditions)
        if ((condition.Extended ? registration.WorkModeEx : registration.WorkMode) & (1 << condition.ModeBit))
            conditions |= 1u << condition.ConditionBit;
    return conditions;
}

// Calls `visit` with each tag's number and value, in order; a tag cut short ends the walk.
void ForEachTag(const QByteArray &tlv, const std::function<void(int, const QByteArray &, qsizetype)> &visit)
{
    qsizetype at = 0;
    while (at + 4 <= tlv.size()) {
        const int number = int(quint8(tlv[at])) | int(quint8(tlv[at + 1])) << 8;
        const int length = int(quint8(tlv[at + 2])) | int(quint8(tlv[at + 3])) << 8;
        if (at + 4 + length > tlv.size())
            return;
        visit(number, tlv.mid(at + 4, length), at);
        at += 4 + length;
    }
}

quint64 LittleEndianNumber(const QByteArray &bytes)
{
    quint64 number = 0;
    for (qsizetype i = qMin<qsizetype>(bytes.size(), 8) - 1; i >= 0; --i)
        number = number << 8 | quint8(bytes[i]);
    return number;
}

// A number with `point` decimals: 150 with 2 is "1.50".
QString Decimal(quint64 number, int point)
{
    QString digits = QString::number(number).rightJustified(point + 1, QLatin1Char('0'));
    if (point > 0)
        digits.insert(digits.size() - point, QLatin1Char('.'));
    return digits;
}

// A text as its characters; a control character, which no line shows, written out as "<0x1D>".
QString ShownText(const QByteArray &value)
{
    QString text;
    for (const QChar ch : FromCodePage866(value))
        text += ch.unicode() < 0x20 ? QStringLiteral("<0x%1>").arg(QString::number(ch.unicode(), 16).toUpper(), 2, u'0')
                                    : QString(ch);
    return text;
}

QString Shown(TTagShown shown, const QByteArray &value)
{
    switch (shown) {
    case TTagShown::Text:
        return ShownText(value);
    case TTagShown::Number:
        return QString::number(LittleEndianNumber(value));
    case TTagShown::Money:
        return Decimal(LittleEndianNumber(value), 2);
    case TTagShown::Fvln:
        if (!value.isEmpty() && quint8(value[0]) <= 8)
            return Decimal(LittleEndianNumber(value.mid(1)), quint8(value[0]));
        break;
    case TTagShown::UnixTime:
        if (value.size() == 4)
            return QDateTime::fromSecsSinceEpoch(qint64(LittleEndianNumber(value)), QTimeZone::utc())
                .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        break;
    case TTagShown::FiscalSign:
        if (value.size() >= 4) {
            quint32 sign = 0;
            for (const char byte : value.right(4))
                sign = sign << 8 | quint8(byte);
            return QString::number(sign);
        }
        break;
    case TTagShown::Bytes:
    case TTagShown::Structure:
        break;
    }
    return BytesToHex(value);
}

QString Line(bool tagNumbers, int tag, const QString &text)
{
    return tagNumbers ? QStringLiteral("(%1) %2").arg(tag).arg(text) : text;
}

QString Line(bool tagNumbers, int tag, const QString &name, const QString &value)
{
    return Line(tagNumbers, tag, name + QStringLiteral(": ") + value);
}

} // namespace

QList<TFiscalTag> RegistrationTags(const TRegistration &registration, const TRegistrationSources &sources, bool change)
{
    const DocumentFormat::TSettings &settings = sources.Settings;
    const bool v105 = registration.FormatVersion <= DocumentFormat::V105;
    const bool v12 = registration.FormatVersion >= DocumentFormat::V12;
    QList<TFiscalTag> tags{TFiscalTag::OfByte(1209, registration.FormatVersion),
                           TFiscalTag::OfText(1048, settings.User),
                           TFiscalTag::OfText(1018, registration.INN),
                           TFiscalTag::OfText(1009, settings.Address),
                           TFiscalTag::OfText(1187, settings.Place),
                           TFiscalTag::OfText(1037, registration.RegistrationNumber),
                           TFiscalTag::OfText(1013, sources.SerialNumber),
                           TFiscalTag::OfText(1188, sources.SoftVersion),
                           TFiscalTag::OfByte(1189, sources.MadeFormat),
                           TFiscalTag::OfByte(1190, sources.MadeFormat),
                           TFiscalTag::OfByte(1062, registration.TaxType)};
    // Every mode is reported, by 1 the register works in it, by 0 it does not.
    for (int bit = 0; bit < int(std::size(WorkModeTags)); ++bit)
        tags << TFiscalTag::OfByte(WorkModeTags[bit], registration.WorkMode >> bit & 1);
    for (int bit = 0; bit < int(std::size(WorkModeExTags)); ++bit)
        tags << TFiscalTag::OfByte(WorkModeExTags[bit], registration.WorkModeEx >> bit & 1);
    if (registration.WorkMode & WorkModeBit::Automatic)
        tags << TFiscalTag::OfText(1036, registration.AutomatNumber);
    // Later versions tell an agent by its receipts only.
    if (v105 && sources.Agent != 0)
        tags << TFiscalTag::OfByte(1057, sources.Agent);
    if (v12)
        tags << TFiscalTag::OfUInt32(1290, ConditionsOfUse(registration));
    if (!(registration.WorkMode & WorkModeBit::Autonomous))
        tags << TFiscalTag::OfText(1017, registration.INNOFD) << TFiscalTag::OfText(1046, settings.OfdName);
    tags << TFiscalTag::OfText(1060, settings.TaxSite);
    if (!settings.SenderEmail.isEmpty())
        tags << TFiscalTag::OfText(1117, settings.SenderEmail);
    tags << TFiscalTag::OfText(1021, settings.Cashier);
    if (v12 && registration.TimeZone != 0)
        tags << TFiscalTag::OfByte(1011, registration.TimeZone);
    if (change)
        tags << (v105 ? TFiscalTag::OfByte(1101, registration.ReasonCode) : TFiscalTag::OfUInt32(1205, registration.ReasonCodesEx));
    return tags;
}

QStringList DocumentLines(const TArchivedDocument &document, const QString &fnSerial, bool tagNumbers)
{
    const auto title = std::find_if(std::cbegin(DocumentTitles), std::cend(DocumentTitles),
                                    [&](const auto &entry) { return entry.first == document.Type; });
    QStringList lines{Line(tagNumbers, document.Type,
                           QString::fromUtf8(title != std::cend(DocumentTitles) ? title->second : "ФИСКАЛЬНЫЙ ДОКУМЕНТ"))};
    // A structure's line names it alone; its members follow, indented under it. One nested deeper than
    // the storage's own is shown as its bytes.
    std::function<void(const QByteArray &, int)> addTags = [&](const QByteArray &tlv, int depth) {
        const QString indent(2 * depth, QLatin1Char(' '));
        ForEachTag(tlv, [&](int number, const QByteArray &value, qsizetype) {
            const TTagName *known = FindTagName(number);
            const QString name = known ? QString::fromUtf8(known->Name) : QStringLiteral("ТЕГ %1").arg(number);
            if (known && known->Shown == TTagShown::Structure && depth < DeepestStructure) {
                lines << indent + Line(tagNumbers, number, name + QLatin1Char(':'));
                addTags(value, depth + 1);
                return;
            }
            lines << indent + Line(tagNumbers, number, name, Shown(known ? known->Shown : TTagShown::Bytes, value));
        });
    };
    addTags(document.Tlv, 0);
    // The storage's own tags, which a document kept before it carried them gets from what was kept
    // beside its tags: a shift report's shift, the storage's and the document's numbers, its date and
    // time, its sign.
    const auto beside = [&](int tag, const char *name, const QString &value) {
        if (FindTagTLV(document.Tlv, tag).isEmpty())
            lines << Line(tagNumbers, tag, QString::fromUtf8(name), value);
    };
    if (document.Type == 2 || document.Type == 5)
        beside(1038, "НОМЕР СМЕНЫ", QString::number(document.Session));
    beside(1041, "НОМЕР ФН", fnSerial);
    beside(1040, "НОМЕР ФД", QString::number(document.Number));
    beside(1012, "ДАТА, ВРЕМЯ", document.DateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    beside(1077, "ФПД", QString::number(document.FiscalSign));
    return lines;
}

namespace {

// How the report's paper shows a tag: its value after a label, its value alone, its name when the
// register works in the mode it flags, the taxation systems by name, the format version by number, a
// line per condition of use.
enum class TPrinted { Labelled, Alone, Flag, Systems, Version, Conditions };

struct TPaperRow
{
    int Tag;
    TPrinted How;
    const char *Label;
};

// What the format prints of a registration report, in the order printed.
const TPaperRow RegistrationPaper[] = {
    {1048, TPrinted::Alone, ""},
    {1018, TPrinted::Labelled, "ИНН"},
    {1009, TPrinted::Labelled, "АДРЕС РАСЧЕТОВ"},
    {1187, TPrinted::Labelled, "МЕСТО РАСЧЕТОВ"},
    {1021, TPrinted::Labelled, "КАССИР"},
    {1203, TPrinted::Labelled, "ИНН КАССИРА"},
    {1012, TPrinted::Labelled, "ДАТА, ВРЕМЯ"},
    {1037, TPrinted::Labelled, "РН ККТ"},
    {1013, TPrinted::Labelled, "ЗН ККТ"},
    {1041, TPrinted::Labelled, "ФН"},
    {1209, TPrinted::Version, "ВЕРСИЯ ФФД"},
    {1062, TPrinted::Systems, "СНО"},
    {1056, TPrinted::Flag, ""},
    {1002, TPrinted::Flag, ""},
    {1001, TPrinted::Flag, ""},
    {1036, TPrinted::Labelled, "НОМЕР АВТОМАТА"},
    {1109, TPrinted::Flag, ""},
    {1110, TPrinted::Flag, ""},
    {1108, TPrinted::Flag, ""},
    {1207, TPrinted::Flag, ""},
    {1193, TPrinted::Flag, ""},
    {1126, TPrinted::Flag, ""},
    {1221, TPrinted::Flag, ""},
    {1290, TPrinted::Conditions, ""},
    {1057, TPrinted::Labelled, "ПРИЗНАК АГЕНТА"},
    {1017, TPrinted::Labelled, "ИНН ОФД"},
    {1046, TPrinted::Labelled, "ОФД"},
    {1060, TPrinted::Labelled, "САЙТ ФНС"},
    {1117, TPrinted::Labelled, "ЭЛ. АДР. ОТПРАВИТЕЛЯ"},
    {1101, TPrinted::Labelled, "ПРИЧИНА ПЕРЕРЕГИСТРАЦИИ"},
    {1205, TPrinted::Labelled, "КОДЫ ПРИЧИН ИЗМЕНЕНИЯ"},
};

// The taxation systems of tag 1062, bit 0 first.
const char *const TaxSystems[] = {"ОСН", "УСН ДОХОД", "УСН ДОХОД-РАСХОД", "ЕНВД", "ЕСХН", "ПСН"};

QString PrintedVersion(quint64 code)
{
    switch (code) {
    case DocumentFormat::V105:
        return QStringLiteral("1.05");
    case DocumentFormat::V11:
        return QStringLiteral("1.1");
    case DocumentFormat::V12:
        return QStringLiteral("1.2");
    default:
        return QString::number(code);
    }
}

// The row's lines, or none for a value the report does not hold.
QStringList PaperLines(const TPaperRow &row, const QByteArray &value)
{
    const TTagName *known = FindTagName(row.Tag);
    const QString label = QString::fromUtf8(row.Label) + QStringLiteral(": ");
    switch (row.How) {
    case TPrinted::Alone:
        return {ShownText(value)};
    case TPrinted::Flag:
        return LittleEndianNumber(value) != 0 && known ? QStringList{QString::fromUtf8(known->Name)} : QStringList();
    case TPrinted::Version:
        return {label + PrintedVersion(LittleEndianNumber(value))};
    case TPrinted::Systems: {
        QStringList systems;
        for (int bit = 0; bit < int(std::size(TaxSystems)); ++bit)
            if (LittleEndianNumber(value) >> bit & 1)
                systems << QString::fromUtf8(TaxSystems[bit]);
        return {label + systems.join(QStringLiteral(", "))};
    }
    case TPrinted::Conditions: {
        QStringList conditions;
        for (const TCondition &condition : Conditions)
            if (LittleEndianNumber(value) >> condition.ConditionBit & 1)
                conditions << QString::fromUtf8(condition.Name);
        return conditions;
    }
    case TPrinted::Labelled:
        break;
    }
    const QString shown = Shown(known ? known->Shown : TTagShown::Text, value);
    return shown.isEmpty() ? QStringList() : QStringList{label + shown};
}

} // namespace

QStringList RegistrationPaperLines(const TArchivedDocument &document)
{
    QStringList lines;
    for (const TPaperRow &row : RegistrationPaper) {
        const QByteArray tag = FindTagTLV(document.Tlv, row.Tag);
        if (!tag.isEmpty())
            for (const QString &line : PaperLines(row, tag.mid(4)))
                if (!line.isEmpty())
                    lines << line;
    }
    lines << QStringLiteral("ФД:%1 ФП:%2").arg(document.Number).arg(document.FiscalSign);
    return lines;
}

QByteArray FindTagTLV(const QByteArray &tlv, int number)
{
    QByteArray found;
    ForEachTag(tlv, [&](int tag, const QByteArray &value, qsizetype at) {
        if (tag == number && found.isNull())
            found = tlv.mid(at, 4 + value.size());
    });
    return found;
}

namespace {

bool CarriesTagFrom(const QByteArray &tlv, int number, int depth)
{
    bool found = false;
    ForEachTag(tlv, [&](int tag, const QByteArray &value, qsizetype) {
        const TTagName *known = FindTagName(tag);
        const bool structure = known && known->Shown == TTagShown::Structure;
        found = found || tag == number || (structure && depth < DeepestStructure && CarriesTagFrom(value, number, depth + 1));
    });
    return found;
}

} // namespace

bool CarriesTag(const QByteArray &tlv, int number)
{
    return CarriesTagFrom(tlv, number, 0);
}

void VisitTags(const QByteArray &tlv, const std::function<void(int, const QByteArray &)> &visit)
{
    ForEachTag(tlv, [&](int number, const QByteArray &value, qsizetype) { visit(number, value); });
}

quint64 TagValueNumber(const QByteArray &value)
{
    return LittleEndianNumber(value);
}
