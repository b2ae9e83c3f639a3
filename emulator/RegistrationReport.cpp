#include "RegistrationReport.h"

#include "BinUtils.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// How the text shows a tag's value.
enum class TShown { Text, Number, Bytes };

struct TTagName
{
    int Number;
    TShown Shown;
    const char *Name;
};

// The tags a registration report may carry, as its text names them.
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

QString Shown(TShown shown, const QByteArray &value)
{
    switch (shown) {
    case TShown::Text:
        return FromCodePage866(value);
    case TShown::Number: {
        quint64 number = 0;
        for (qsizetype i = qMin<qsizetype>(value.size(), 8) - 1; i >= 0; --i)
            number = number << 8 | quint8(value[i]);
        return QString::number(number);
    }
    case TShown::Bytes:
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

QStringList RegistrationDocumentLines(const TArchivedDocument &document, const QString &fnSerial, bool tagNumbers)
{
    const bool change = document.Type == 11;
    QStringList lines{Line(tagNumbers, document.Type,
                           change ? QStringLiteral("ОТЧЕТ ОБ ИЗМЕНЕНИИ ПАРАМЕТРОВ РЕГИСТРАЦИИ")
                                  : QStringLiteral("ОТЧЕТ О РЕГИСТРАЦИИ"))};
    ForEachTag(document.Tlv, [&](int number, const QByteArray &value, qsizetype) {
        const auto known = std::find_if(std::cbegin(TagNames), std::cend(TagNames),
                                        [number](const TTagName &name) { return name.Number == number; });
        const bool found = known != std::cend(TagNames);
        lines << Line(tagNumbers, number, found ? QString::fromUtf8(known->Name) : QStringLiteral("ТЕГ %1").arg(number),
                      Shown(found ? known->Shown : TShown::Bytes, value));
    });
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
