#include "RegistrationReport.h"

#include "DocumentFormat.h"
#include "TagDictionary.h"
#include "TlvReading.h"

#include <algorithm>
#include <iterator>

namespace {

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

void AddRegistrationTags(TFiscalDocument &document, const TRegistration &registration,
                         const TRegistrationSources &sources, bool change)
{
    // What the host sent itself (the user's name, the cashier's INN ...) the storage does not repeat.
    for (const TFiscalTag &tag : RegistrationTags(registration, sources, change))
        if (!tag.IsEmptyText() && !document.HasTag(tag.Number))
            document.AddTag(tag);
}

QStringList MissingRequisites(const TFiscalDocument &document, const TRegistration &registration,
                              const TRegistrationSources &sources)
{
    // The texts the register gives from its tables and what it is; the tags the properties give are
    // checked as they are taken, the others are never empty.
    static constexpr int Obligatory[] = {1048, 1009, 1187, 1013, 1036, 1017, 1046, 1060, 1021};
    const bool automat = registration.WorkMode & WorkModeBit::Automatic;
    QStringList missing;
    for (const TFiscalTag &tag : RegistrationTags(registration, sources, false)) {
        const bool obligatory = std::find(std::begin(Obligatory), std::end(Obligatory), tag.Number) != std::end(Obligatory)
                                && !(tag.Number == 1021 && automat);
        const auto sent = std::find_if(document.Tags().cbegin(), document.Tags().cend(),
                                       [&](const TFiscalTag &given) { return given.Number == tag.Number; });
        if (obligatory && (sent != document.Tags().cend() ? *sent : tag).IsEmptyText())
            missing << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(FindTagName(tag.Number)->Name)).arg(tag.Number);
    }
    return missing;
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
        return TagValueNumber(value) != 0 && known ? QStringList{QString::fromUtf8(known->Name)} : QStringList();
    case TPrinted::Version:
        return {label + PrintedVersion(TagValueNumber(value))};
    case TPrinted::Systems: {
        QStringList systems;
        for (int bit = 0; bit < int(std::size(TaxSystems)); ++bit)
            if (TagValueNumber(value) >> bit & 1)
                systems << QString::fromUtf8(TaxSystems[bit]);
        return {label + systems.join(QStringLiteral(", "))};
    }
    case TPrinted::Conditions: {
        QStringList conditions;
        for (const TCondition &condition : Conditions)
            if (TagValueNumber(value) >> condition.ConditionBit & 1)
                conditions << QString::fromUtf8(condition.Name);
        return conditions;
    }
    case TPrinted::Labelled:
        break;
    }
    const QString shown = ShownValue(known ? known->Shown : TTagShown::Text, value);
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

QList<TPaperLine> RegistrationPrintout(const TArchivedDocument &document, int width)
{
    const char *title = document.Type == 1 ? "ОТЧЕТ О РЕГИСТРАЦИИ" : "ОТЧЕТ ОБ ИЗМЕНЕНИИ ПАРАМЕТРОВ РЕГИСТРАЦИИ";
    QList<TPaperLine> lines{{TPaperLine::Printed, QString::fromUtf8(title), 2, 1}};
    for (const QString &entry : RegistrationPaperLines(document))
        for (const QString &line : WrapWords(entry, width))
            lines.append({TPaperLine::Printed, line, 1, 1});
    lines.append({TPaperLine::Cut, QStringLiteral("partial"), 1, 1});
    return lines;
}
