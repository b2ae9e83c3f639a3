#include "RegisterState.h"

#include <QJsonArray>
#include <cmath>

namespace {

QString Money(Currency value)
{
    return QString::number(value.Value);
}

bool ReadMoney(const QJsonValue &value, Currency &out)
{
    bool ok = false;
    out.Value = value.toString().toLongLong(&ok);
    return ok;
}

// A whole number in [min, max]; JSON numbers are doubles, so a 64-bit one is exact only up to 2^53.
template <class T>
bool ReadWhole(const QJsonValue &value, double min, double max, T &out)
{
    const double number = value.toDouble();
    if (!(number >= min && number <= max) || number != std::trunc(number))
        return false;
    out = T(number);
    return true;
}

constexpr double LargestExact = 9007199254740992.0;  // 2^53

} // namespace

QJsonObject TRegisterState::ToJson() const
{
    QJsonObject cash;
    for (auto it = CashRegisters.cbegin(); it != CashRegisters.cend(); ++it)
        cash.insert(QString::number(it.key()), Money(it.value()));
    QJsonObject operations;
    for (auto it = OperationRegisters.cbegin(); it != OperationRegisters.cend(); ++it)
        operations.insert(QString::number(it.key()), it.value());
    QJsonArray nonClearable;
    for (const Currency &sum : NonClearable)
        nonClearable.append(Money(sum));
    QJsonArray archive;
    for (const TArchivedDocument &document : Archive)
        archive.append(QJsonObject{{"number", document.Number},
                                   {"type", document.Type},
                                   {"time", document.DateTime.toString(Qt::ISODateWithMs)},
                                   {"summ", Money(document.Summ)},
                                   {"sign", qint64(document.FiscalSign)},
                                   {"checkType", document.CheckType},
                                   {"tlv", QString::fromLatin1(document.Tlv.toBase64())},
                                   {"ticket", document.TicketReceived},
                                   {"session", document.Session},
                                   {"count", document.Count},
                                   {"since", document.Since.toString(Qt::ISODateWithMs)}});
    return {{"format", 1},
            {"model", ModelKey},
            {"serial", SerialNumber},
            {"clockOffsetMs", ClockOffsetMs},
            {"operator", OperatorNumber},
            {"sessionOpen", SessionOpen},
            {"session", SessionNumber},
            {"receipt", ReceiptNumber},
            {"cash", cash},
            {"operations", operations},
            {"nonClearable", nonClearable},
            {"fnLife", FNLifeState},
            {"fnSerial", FNSerial},
            {"fnExpiry", FNExpiry.toString(Qt::ISODate)},
            {"registrations", Registrations},
            {"inn", INN},
            {"rnm", RegistrationNumber},
            {"taxType", TaxType},
            {"workMode", WorkMode},
            {"reason", RegistrationReasonCode},
            {"registrationDocument", RegistrationDocument},
            {"archive", archive},
            {"firstUnsent", FirstUnsent}};
}

bool TRegisterState::FromJson(const QJsonObject &json, TRegisterState &state)
{
    if (json.value("format").toInt() != 1 || !json.value("archive").isArray())
        return false;
    TRegisterState read;
    read.ModelKey = json.value("model").toString();
    read.SerialNumber = json.value("serial").toString();
    if (!ReadWhole(json.value("clockOffsetMs"), -LargestExact, LargestExact, read.ClockOffsetMs))
        return false;
    read.OperatorNumber = json.value("operator").toInt(30);
    read.SessionOpen = json.value("sessionOpen").toBool();
    read.SessionNumber = json.value("session").toInt();
    read.ReceiptNumber = json.value("receipt").toInt();
    const QJsonObject cash = json.value("cash").toObject();
    for (auto it = cash.begin(); it != cash.end(); ++it) {
        Currency value;
        if (!ReadMoney(it.value(), value))
            return false;
        read.CashRegisters.insert(it.key().toInt(), value);
    }
    const QJsonObject operations = json.value("operations").toObject();
    for (auto it = operations.begin(); it != operations.end(); ++it)
        read.OperationRegisters.insert(it.key().toInt(), it.value().toInt());
    const QJsonArray nonClearable = json.value("nonClearable").toArray();
    for (int i = 0; i < 4 && i < nonClearable.size(); ++i)
        if (!ReadMoney(nonClearable[i], read.NonClearable[i]))
            return false;
    read.FNLifeState = json.value("fnLife").toInt(LifeSetUp);
    read.FNSerial = json.value("fnSerial").toString(read.FNSerial);
    read.FNExpiry = QDate::fromString(json.value("fnExpiry").toString(), Qt::ISODate);
    read.Registrations = json.value("registrations").toInt();
    read.INN = json.value("inn").toString();
    read.RegistrationNumber = json.value("rnm").toString();
    read.TaxType = json.value("taxType").toInt();
    read.WorkMode = json.value("workMode").toInt();
    read.RegistrationReasonCode = json.value("reason").toInt();
    read.RegistrationDocument = json.value("registrationDocument").toInt();
    for (const QJsonValue &item : json.value("archive").toArray()) {
        const QJsonObject object = item.toObject();
        TArchivedDocument document;
        document.Number = object.value("number").toInt();
        document.Type = object.value("type").toInt();
        document.DateTime = QDateTime::fromString(object.value("time").toString(), Qt::ISODateWithMs);
        if (!ReadMoney(object.value("summ"), document.Summ) || !document.DateTime.isValid() || document.Number <= 0)
            return false;
        if (!ReadWhole(object.value("sign"), 0, 4294967295.0, document.FiscalSign))
            return false;
        document.CheckType = object.value("checkType").toInt();
        document.Tlv = QByteArray::fromBase64(object.value("tlv").toString().toLatin1());
        document.TicketReceived = object.value("ticket").toBool();
        document.Session = object.value("session").toInt();
        document.Count = object.value("count").toInt();
        document.Since = QDateTime::fromString(object.value("since").toString(), Qt::ISODateWithMs);
        read.Archive.append(document);
    }
    read.FirstUnsent = qBound(0, json.value("firstUnsent").toInt(), int(read.Archive.size()));
    state = read;
    return true;
}
