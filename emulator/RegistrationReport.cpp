#include "RegistrationReport.h"

#include "BinUtils.h"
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

TFiscalTag Text(int number, const QString &value)
{
    return {number, TFiscalTag::String, OleVariant(value), {}, {}};
}

TFiscalTag Byte(int number, int value)
{
    return {number, TFiscalTag::Byte, OleVariant(value), {}, {}};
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

QList<TFiscalTag> RegistrationTags(const TRegistration &registration, bool change)
{
    QList<TFiscalTag> tags{Text(1018, registration.INN), Text(1037, registration.RegistrationNumber),
                           Byte(1062, registration.TaxType)};
    if (!registration.INNOFD.isEmpty())
        tags << Text(1017, registration.INNOFD);
    // A mode the register works in is reported by its flag; one it does not, by nothing.
    for (int bit = 0; bit < int(std::size(WorkModeTags)); ++bit)
        if (registration.WorkMode & (1 << bit))
            tags << Byte(WorkModeTags[bit], 1);
    for (int bit = 0; bit < int(std::size(WorkModeExTags)); ++bit)
        if (registration.WorkModeEx & (1 << bit))
            tags << Byte(WorkModeExTags[bit], 1);
    if (!registration.AutomatNumber.isEmpty())
        tags << Text(1036, registration.AutomatNumber);
    if (registration.TimeZone != 0)
        tags << Byte(1011, registration.TimeZone);
    if (change) {
        tags << Byte(1101, registration.ReasonCode);
        if (registration.ReasonCodesEx != 0)
            tags << TFiscalTag{1205, TFiscalTag::UInt32, OleVariant(qint32(registration.ReasonCodesEx)), {}, {}};
    }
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
