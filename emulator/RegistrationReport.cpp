#include "RegistrationReport.h"

#include "BinUtils.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// How the text shows a tag's value: sums in kopecks as roubles, a quantity with its own decimals, a
// structure as its members on lines of their own.
enum class TShown { Text, Number, Bytes, Money, Fvln, Structure };

struct TTagName
{
    int Number;
    TShown Shown;
    const char *Name;
};

// The tags the storage's documents may carry, as their text names them.
const TTagName TagNames[] = {
    {1048, TShown::Text, "НАИМЕНОВАНИЕ ПОЛЬЗОВАТЕЛЯ"},
    {1018, TShown::Text, "ИНН ПОЛЬЗОВАТЕЛЯ"},
    {1037, TShown::Text, "РЕГ. НОМЕР ККТ"},
    {1062, TShown::Number, "СИСТЕМЫ НАЛОГООБЛОЖЕНИЯ"},
    {1017, TShown::Text, "ИНН ОФД"},
    {1046, TShown::Text, "НАИМЕНОВАНИЕ ОФД"},
    {1056, TShown::Number, "ПРИЗНАК ШИФРОВАНИЯ"},
    {1002, TShown::Number, "ПРИЗНАК АВТОНОМНОГО РЕЖИМА"},
    {1001, TShown::Number, "ПРИЗНАК АВТОМАТИЧЕСКОГО РЕЖИМА"},
    {1109, TShown::Number, "ПРИЗНАК РАСЧЕТОВ ЗА УСЛУГИ"},
    {1110, TShown::Number, "ПРИЗНАК АС БСО"},
    {1108, TShown::Number, "ПРИЗНАК РАСЧЕТОВ В СЕТИ ИНТЕРНЕТ"},
    {1207, TShown::Number, "ПРИЗНАК ТОРГОВЛИ ПОДАКЦИЗНЫМИ ТОВАРАМИ"},
    {1193, TShown::Number, "ПРИЗНАК ПРОВЕДЕНИЯ АЗАРТНЫХ ИГР"},
    {1126, TShown::Number, "ПРИЗНАК ПРОВЕДЕНИЯ ЛОТЕРЕИ"},
    {1221, TShown::Number, "ПРИЗНАК УСТАНОВКИ ПРИНТЕРА В АВТОМАТЕ"},
    {1036, TShown::Text, "НОМЕР АВТОМАТА"},
    {1011, TShown::Number, "ЧАСОВАЯ ЗОНА"},
    {1101, TShown::Number, "КОД ПРИЧИНЫ ПЕРЕРЕГИСТРАЦИИ"},
    {1205, TShown::Number, "КОДЫ ПРИЧИН ИЗМЕНЕНИЯ СВЕДЕНИЙ О ККТ"},
    {1009, TShown::Text, "АДРЕС РАСЧЕТОВ"},
    {1187, TShown::Text, "МЕСТО РАСЧЕТОВ"},
    {1021, TShown::Text, "КАССИР"},
    {1203, TShown::Text, "ИНН КАССИРА"},
    {1057, TShown::Number, "ПРИЗНАК АГЕНТА"},
    {1060, TShown::Text, "АДРЕС САЙТА ФНС"},
    {1117, TShown::Text, "АДРЕС ЭЛ. ПОЧТЫ ОТПРАВИТЕЛЯ ЧЕКА"},
    {1209, TShown::Number, "ВЕРСИЯ ФФД"},
    {1038, TShown::Number, "НОМЕР СМЕНЫ"},
    {1059, TShown::Structure, "ПРЕДМЕТ РАСЧЕТА"},
    {1030, TShown::Text, "НАИМЕНОВАНИЕ ПРЕДМЕТА РАСЧЕТА"},
    {1079, TShown::Money, "ЦЕНА ЗА ЕДИНИЦУ"},
    {1023, TShown::Fvln, "КОЛИЧЕСТВО"},
    {1291, TShown::Structure, "ДРОБНОЕ КОЛИЧЕСТВО"},
    {1293, TShown::Number, "ЧИСЛИТЕЛЬ"},
    {1294, TShown::Number, "ЗНАМЕНАТЕЛЬ"},
    {1043, TShown::Money, "СТОИМОСТЬ ПРЕДМЕТА РАСЧЕТА"},
    {1199, TShown::Number, "СТАВКА НДС"},
    {1200, TShown::Money, "СУММА НДС ЗА ПРЕДМЕТ РАСЧЕТА"},
    {1214, TShown::Number, "ПРИЗНАК СПОСОБА РАСЧЕТА"},
    {1212, TShown::Number, "ПРИЗНАК ПРЕДМЕТА РАСЧЕТА"},
    {2108, TShown::Number, "МЕРА КОЛИЧЕСТВА ПРЕДМЕТА РАСЧЕТА"},
    {2110, TShown::Number, "ПРИСВОЕННЫЙ СТАТУС ТОВАРА"},
    {1222, TShown::Number, "ПРИЗНАК АГЕНТА ПО ПРЕДМЕТУ РАСЧЕТА"},
    {1223, TShown::Structure, "ДАННЫЕ АГЕНТА"},
    {1224, TShown::Structure, "ДАННЫЕ ПОСТАВЩИКА"},
    {1225, TShown::Text, "НАИМЕНОВАНИЕ ПОСТАВЩИКА"},
    {1226, TShown::Text, "ИНН ПОСТАВЩИКА"},
    {1054, TShown::Number, "ПРИЗНАК РАСЧЕТА"},
    {1055, TShown::Number, "ПРИМЕНЕННАЯ СИСТЕМА НАЛОГООБЛОЖЕНИЯ"},
    {1020, TShown::Money, "СУММА РАСЧЕТА, УКАЗАННОГО В ЧЕКЕ"},
    {1031, TShown::Money, "СУММА ПО ЧЕКУ НАЛИЧНЫМИ"},
    {1081, TShown::Money, "СУММА ПО ЧЕКУ БЕЗНАЛИЧНЫМИ"},
    {1215, TShown::Money, "СУММА ПО ЧЕКУ ПРЕДОПЛАТОЙ"},
    {1216, TShown::Money, "СУММА ПО ЧЕКУ ПОСТОПЛАТОЙ"},
    {1217, TShown::Money, "СУММА ПО ЧЕКУ ВСТРЕЧНЫМ ПРЕДОСТАВЛЕНИЕМ"},
    {1008, TShown::Text, "ТЕЛЕФОН ИЛИ ЭЛ. АДРЕС ПОКУПАТЕЛЯ"},
    {1192, TShown::Text, "ДОПОЛНИТЕЛЬНЫЙ РЕКВИЗИТ ЧЕКА"},
    {1173, TShown::Number, "ТИП КОРРЕКЦИИ"},
    {1174, TShown::Structure, "ОСНОВАНИЕ ДЛЯ КОРРЕКЦИИ"},
    {1177, TShown::Text, "ОПИСАНИЕ КОРРЕКЦИИ"},
    {1179, TShown::Text, "НОМЕР ДОКУМЕНТА ОСНОВАНИЯ ДЛЯ КОРРЕКЦИИ"},
};

// The storage's documents nest structures two deep: an item, and in it its agent's or supplier's data or
// its fraction. The TLV a receipt is sent may nest them as deep as its bytes allow, which no text shows
// or walk follows: one line for each level would grow the text with the square of its bytes, and the
// walk's recursion past the stack.
constexpr int DeepestStructure = 2;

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

QString Shown(TShown shown, const QByteArray &value)
{
    switch (shown) {
    case TShown::Text:
        return FromCodePage866(value);
    case TShown::Number:
        return QString::number(LittleEndianNumber(value));
    case TShown::Money:
        return Decimal(LittleEndianNumber(value), 2);
    case TShown::Fvln:
        if (!value.isEmpty() && quint8(value[0]) <= 8)
            return Decimal(LittleEndianNumber(value.mid(1)), quint8(value[0]));
        break;
    case TShown::Bytes:
    case TShown::Structure:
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
            const auto known = std::find_if(std::cbegin(TagNames), std::cend(TagNames),
                                            [number](const TTagName &name) { return name.Number == number; });
            const bool found = known != std::cend(TagNames);
            const QString name = found ? QString::fromUtf8(known->Name) : QStringLiteral("ТЕГ %1").arg(number);
            if (found && known->Shown == TShown::Structure && depth < DeepestStructure) {
                lines << indent + Line(tagNumbers, number, name + QLatin1Char(':'));
                addTags(value, depth + 1);
                return;
            }
            lines << indent + Line(tagNumbers, number, name, Shown(found ? known->Shown : TShown::Bytes, value));
        });
    };
    addTags(document.Tlv, 0);
    // The shift reports carry their shift's number as the storage counts it.
    if (document.Type == 2 || document.Type == 5)
        lines << Line(tagNumbers, 1038, QStringLiteral("НОМЕР СМЕНЫ"), QString::number(document.Session));
    lines << Line(tagNumbers, 1041, QStringLiteral("НОМЕР ФН"), fnSerial)
          << Line(tagNumbers, 1040, QStringLiteral("НОМЕР ФД"), QString::number(document.Number))
          << Line(tagNumbers, 1012, QStringLiteral("ДАТА, ВРЕМЯ"),
                  document.DateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm")))
          << Line(tagNumbers, 1077, QStringLiteral("ФПД"), QString::number(document.FiscalSign));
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
        const auto known = std::find_if(std::cbegin(TagNames), std::cend(TagNames),
                                        [tag](const TTagName &name) { return name.Number == tag; });
        const bool structure = known != std::cend(TagNames) && known->Shown == TShown::Structure;
        found = found || tag == number || (structure && depth < DeepestStructure && CarriesTagFrom(value, number, depth + 1));
    });
    return found;
}

} // namespace

bool CarriesTag(const QByteArray &tlv, int number)
{
    return CarriesTagFrom(tlv, number, 0);
}
