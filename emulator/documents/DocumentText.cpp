/*
 * Renders an archived document as text lines: a title picked by the document's type, then a line
 * per tag. DocumentTlv adds the storage's own tags to the kept TLV, appending each one only where
 * the kept TLV lacks that number. DocumentLines then passes the combined TLV to TagLines, which
 * names each tag from the tag table. TagLines recurses into known structures down to
 * DeepestStructure and shows everything else through ShownValue.
 */
#include "DocumentText.h"

#include "FiscalStorage.h"
#include "TlvReading.h"

#include <algorithm>
#include <iterator>

namespace {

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

// With tagNumbers false the text comes back unchanged; with it, tag 3 and "КАССОВЫЙ ЧЕК" give "(3)
// КАССОВЫЙ ЧЕК".
QString Line(bool tagNumbers, int tag, const QString &text)
{
    return tagNumbers ? QStringLiteral("(%1) %2").arg(tag).arg(text) : text;
}

QString Line(bool tagNumbers, int tag, const QString &name, const QString &value)
{
    return Line(tagNumbers, tag, name + QStringLiteral(": ") + value);
}

} // namespace

QList<TFiscalTag> StorageTags(const TArchivedDocument &document, const QString &fnSerial)
{
    QList<TFiscalTag> tags;
    // Only the shift-open and shift-closed reports get the shift number (1038), and it then comes
    // before the rest.
    if (document.Type == ShiftOpenedReport || document.Type == ShiftClosedReport)
        tags << TFiscalTag::OfUInt32(1038, quint32(document.Session));
    return tags << TFiscalTag::OfText(1041, fnSerial) << TFiscalTag::OfUInt32(1040, quint32(document.Number))
                << TFiscalTag::OfTime(1012, document.DateTime) << FiscalSignTag(document.FiscalSign);
}

QByteArray DocumentTlv(const TArchivedDocument &document, const QString &fnSerial)
{
    QByteArray tlv = document.Tlv;
    // Each tag is looked up in the kept TLV, not in the growing copy, and appended only when that
    // lookup comes back empty.
    for (const TFiscalTag &tag : StorageTags(document, fnSerial))
        if (FindTagTLV(document.Tlv, tag.Number).isEmpty())
            tlv += tag.ToTLV();
    return tlv;
}

QStringList DocumentLines(const TArchivedDocument &document, const QString &fnSerial, bool tagNumbers)
{
    // A linear search of the title table; a type missing from it falls back to the generic title,
    // still numbered with the type.
    const auto title = std::find_if(std::cbegin(DocumentTitles), std::cend(DocumentTitles),
                                    [&](const auto &entry) { return entry.first == document.Type; });
    return QStringList{Line(tagNumbers, document.Type,
                            QString::fromUtf8(title != std::cend(DocumentTitles) ? title->second : "ФИСКАЛЬНЫЙ ДОКУМЕНТ"))}
           + TagLines(DocumentTlv(document, fnSerial), tagNumbers);
}

QStringList TagLines(const QByteArray &tlv, bool tagNumbers)
{
    QStringList lines;
    // A structure's line names it alone; its members follow, indented under it. One nested deeper than
    // the storage's own is shown as its bytes.
    std::function<void(const QByteArray &, int)> addTags = [&](const QByteArray &tlv, int depth) {
        // Two spaces per level: members of a structure at depth 1 get two spaces, their own
        // members four.
        const QString indent(2 * depth, QLatin1Char(' '));
        VisitTags(tlv, [&](int number, const QByteArray &value) {
            const TTagName *known = FindTagName(number);
            // A number missing from the tag table is named "ТЕГ <number>" and, below, shown as
            // bytes.
            const QString name = known ? QString::fromUtf8(known->Name) : QStringLiteral("ТЕГ %1").arg(number);
            // Because `lines` is shared, the members' lines land right after their structure's
            // header line, in TLV order.
            if (known && known->Shown == TTagShown::Structure && depth < DeepestStructure) {
                lines << indent + Line(tagNumbers, number, name + QLatin1Char(':'));
                addTags(value, depth + 1);
                // The structure's header has no value part, so the value line is skipped.
                return;
            }
            lines << indent + Line(tagNumbers, number, name, ShownValue(known ? known->Shown : TTagShown::Bytes, value));
        });
    };
    addTags(tlv, 0);
    return lines;
}
