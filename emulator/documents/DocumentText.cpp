#include "DocumentText.h"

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

QString Line(bool tagNumbers, int tag, const QString &text)
{
    return tagNumbers ? QStringLiteral("(%1) %2").arg(tag).arg(text) : text;
}

QString Line(bool tagNumbers, int tag, const QString &name, const QString &value)
{
    return Line(tagNumbers, tag, name + QStringLiteral(": ") + value);
}

} // namespace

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
        VisitTags(tlv, [&](int number, const QByteArray &value) {
            const TTagName *known = FindTagName(number);
            const QString name = known ? QString::fromUtf8(known->Name) : QStringLiteral("ТЕГ %1").arg(number);
            if (known && known->Shown == TTagShown::Structure && depth < DeepestStructure) {
                lines << indent + Line(tagNumbers, number, name + QLatin1Char(':'));
                addTags(value, depth + 1);
                return;
            }
            lines << indent + Line(tagNumbers, number, name, ShownValue(known ? known->Shown : TTagShown::Bytes, value));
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
