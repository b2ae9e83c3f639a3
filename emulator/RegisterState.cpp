/*
 * Converts the emulated register's saved state to and from JSON. The StateFields table lists every
 * saved value with its key, its JSON form and an equality test. ToJson builds a whole object from
 * that table, while ValueCount, ValueKey, ValueText and SameValue let a caller visit values by
 * index and rewrite only those that differ from an earlier state. ValueText uses a field's
 * hand-made text writer where one exists and otherwise renders the JSON value through JsonText.
 * FromJson reads formats 1 and 2, gives defaults for keys older states lacked, and rejects the
 * whole state when any checked value fails.
 */
#include "RegisterState.h"

#include "SavedValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <charconv>
#include <climits>

namespace SV = SavedValues;

namespace {

// Appends a whole number's digits.
void AppendNumber(QByteArray &text, qint64 number)
{
    // Twenty-four bytes hold any qint64 (a sign and at most 19 digits), so to_chars cannot run out
    // of room here.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    text.append(digits, end - digits);
}

} // namespace

// Renders a single JSON value as text without a document around it, since QJsonDocument takes only
// objects and arrays; ValueText uses it for table fields that have no direct writer.
QByteArray JsonText(const QJsonValue &value)
{
    QByteArray text;
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // toInteger gives 0 for a value that is not a whole number fitting qint64. So 5.0 gives
        // whole 5, which matches and is written as "5"; 5.5 gives 0, which differs and takes the
        // shortest 'g' form "5.5"; 1e30 also gives 0 and becomes "1e+30".
        const qint64 whole = value.toInteger();
        if (double(whole) != number)
            return QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        AppendNumber(text, whole);
        return text;
    }
    case QJsonValue::String: {
        const QByteArray utf8 = value.toString().toUtf8();
        // Room for the text and its two quotes; escapes may still make it grow.
        text.reserve(utf8.size() + 2);
        text += '"';
        for (const char c : utf8) {
            // A quote or backslash gets a backslash before it; both are above 0x1F, so the
            // character itself is then appended by the plain branch.
            if (c == '"' || c == '\\')
                text += '\\';
            if (quint8(c) < 0x20)
                text += "\\u00" + QByteArray::number(quint8(c), 16).rightJustified(2, '0');
            else
                text += c;
        }
        return text + '"';
    }
    case QJsonValue::Array:
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    case QJsonValue::Object:
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    // Null and Undefined both come out as null.
    default:
        return QByteArrayLiteral("null");
    }
}

QJsonObject TRegistration::ToJson() const
{
    // The extended reason codes and the fiscal sign are widened to qint64 so that values up to the
    // 4294967295 FromJson accepts are written whole.
    return {{"inn", INN},
            {"innOfd", INNOFD},
            {"rnm", RegistrationNumber},
            {"taxType", TaxType},
            {"workMode", WorkMode},
            {"workModeEx", WorkModeEx},
            {"timeZone", TimeZone},
            {"automat", AutomatNumber},
            {"reason", ReasonCode},
            {"reasonsEx", qint64(ReasonCodesEx)},
            {"ffd", FormatVersion},
            {"document", DocumentNumber},
            {"time", DateTime.toString(Qt::ISODateWithMs)},
            {"sign", qint64(FiscalSign)}};
}

bool TRegistration::FromJson(const QJsonObject &json, TRegistration &registration)
{
    // Fields are read into a local copy, and the output is assigned only after every check passes,
    // so a rejected entry leaves `registration` as it was. Missing text and integer fields become
    // empty or 0 without failing.
    TRegistration read;
    read.INN = json.value("inn").toString();
    read.INNOFD = json.value("innOfd").toString();
    read.RegistrationNumber = json.value("rnm").toString();
    read.TaxType = json.value("taxType").toInt();
    read.WorkMode = json.value("workMode").toInt();
    read.WorkModeEx = json.value("workModeEx").toInt();
    read.TimeZone = json.value("timeZone").toInt();
    read.AutomatNumber = json.value("automat").toString();
    read.ReasonCode = json.value("reason").toInt();
    read.DateTime = QDateTime::fromString(json.value("time").toString(), Qt::ISODateWithMs);
    // Kept before the format was: 0.
    const QJsonValue version = json.value("ffd");
    if (!version.isUndefined() && !SV::ReadWhole(version, 0, 4, read.FormatVersion))
        return false;
    // The time must parse. The document number, extended reasons and sign are checked by ReadWhole
    // against the bounds given, so a document number of 0 or a sign of 4294967296 rejects the
    // entry.
    if (!read.DateTime.isValid() || !SV::ReadWhole(json.value("document"), 1, INT_MAX, read.DocumentNumber)
        || !SV::ReadWhole(json.value("reasonsEx"), 0, 4294967295.0, read.ReasonCodesEx)
        || !SV::ReadWhole(json.value("sign"), 0, 4294967295.0, read.FiscalSign))
        return false;
    registration = read;
    return true;
}

QJsonObject TMarkingNotification::ToJson() const
{
    // The raw bytes are stored as Base64 text, since a JSON string cannot carry arbitrary bytes.
    return {{"number", Number}, {"time", DateTime.toString(Qt::ISODateWithMs)},
            {"data", QString::fromLatin1(Data.toBase64())}};
}

bool TMarkingNotification::FromJson(const QJsonObject &json, TMarkingNotification &notification)
{
    TMarkingNotification read;
    read.DateTime = QDateTime::fromString(json.value("time").toString(), Qt::ISODateWithMs);
    // AbortOnBase64DecodingErrors makes a malformed string fail the decode instead of having its
    // bad characters skipped; the failure is tested as !data below.
    const auto data = QByteArray::fromBase64Encoding(json.value("data").toString().toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // A notification carries its check sum in its third and fourth bytes.
    if (!read.DateTime.isValid() || !SV::ReadWhole(json.value("number"), 1, INT_MAX, read.Number) || !data
        || (*data).size() < 4)
        return false;
    read.Data = *data;
    notification = read;
    return true;
}

namespace {

constexpr int LargestPort = 256;  // COM256, the last port a computer numbers

// Keys are the link codes as decimal text, because JSON object keys are strings; ReadInterfaces
// parses them back.
QJsonObject InterfacesJson(const QMap<int, TExchangeParams> &interfaces)
{
    QJsonObject json;
    for (auto it = interfaces.cbegin(); it != interfaces.cend(); ++it)
        json.insert(QString::number(it.key()), QJsonObject{{"baudRate", it->BaudRate}, {"timeout", it->Timeout},
                                                           {"tcpPort", it->TcpPort}});
    return json;
}

// The links by their codes, each setting within what the register takes (ExchangeParamCommands.cpp).
bool ReadInterfaces(const QJsonValue &json, QMap<int, TExchangeParams> &interfaces)
{
    // An absent key leaves the map empty, as states saved before links were kept had none.
    if (json.isUndefined())
        return true;
    if (!json.isObject())
        return false;
    const QJsonObject object = json.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool number = false;
        const int code = it.key().toInt(&number);
        const QJsonObject item = it.value().toObject();
        TExchangeParams params;
        // A key must read back exactly as QString::number writes it. "07" or " 7" parses to 7 but
        // differs from "7" and is rejected, so each code has one spelling. Each setting must also
        // lie within its range: a bit rate code from 0 to 9, a timeout and a TCP port from 0 to
        // 65535.
        if (!number || QString::number(code) != it.key() || !SV::ReadWhole(item.value("baudRate"), 0, 9, params.BaudRate)
            || !SV::ReadWhole(item.value("timeout"), 0, 65535, params.Timeout)
            || !SV::ReadWhole(item.value("tcpPort"), 0, 65535, params.TcpPort))
            return false;
        interfaces.insert(code, params);
    }
    return true;
}

// The storage's notifications (older states kept none): numbered one after another as they were
// made, none past the last number given.
bool ReadNotifications(const QJsonObject &json, TRegisterState &state)
{
    const QJsonValue list = json.value("notifications");
    const QJsonValue last = json.value("lastNotification");
    // Both keys absent means a state saved before notifications were kept. A present list without
    // an array form, or a last number that fails ReadWhole, rejects the state.
    if (list.isUndefined() && last.isUndefined())
        return true;
    if (!list.isArray() || !SV::ReadWhole(last, 0, INT_MAX, state.LastNotificationNumber))
        return false;
    // previous starts at 0, so the first number must be at least 1, and each later number must
    // exceed the one before it. For example, 1, 2, 5 passes with a last number of 5 or more, while
    // 1, 1 or 3, 2 fails.
    int previous = 0;
    for (const QJsonValue &item : list.toArray()) {
        TMarkingNotification notification;
        if (!TMarkingNotification::FromJson(item.toObject(), notification) || notification.Number <= previous
            || notification.Number > state.LastNotificationNumber)
            return false;
        previous = notification.Number;
        state.Notifications.append(notification);
    }
    return true;
}

// The user font (older states kept none): as LoadFont takes one, or none.
bool ReadUserFont(const QJsonValue &json, QByteArray &font)
{
    if (json.isUndefined())
        return true;
    const auto data = QByteArray::fromBase64Encoding(json.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A value that is not a string is refused even though its empty text decodes, and decoded
    // bytes beyond LargestUserFont are refused too.
    if (!json.isString() || !data || (*data).size() > TRegisterState::LargestUserFont)
        return false;
    font = *data;
    return true;
}

} // namespace

namespace {

// A value of the saved state: its key, how it is written, and whether two states hold the same (a change
// writes it anew only when not).
struct TStateField
{
    QLatin1String Key;
    QJsonValue (*Json)(const TRegisterState &);
    bool (*Same)(const TRegisterState &, const TRegisterState &);
    QByteArray (*Text)(const TRegisterState &) = nullptr;  // its JSON text made directly, where that pays
};

// Equality relies on the member type's operator==, instantiated once for each member the table
// names.
template <auto Member> bool SameMember(const TRegisterState &a, const TRegisterState &b)
{
    return a.*Member == b.*Member;
}

template <class T, class F> QJsonArray JsonArray(const QList<T> &items, F json)
{
    QJsonArray array;
    for (const T &item : items)
        array.append(json(item));
    return array;
}

// Each cash register's number becomes a string key, and its sum goes through SV::Money.
QJsonValue CashJson(const TRegisterState &s)
{
    QJsonObject cash;
    for (auto it = s.CashRegisters.cbegin(); it != s.CashRegisters.cend(); ++it)
        cash.insert(QString::number(it.key()), SV::Money(it.value()));
    return cash;
}

QJsonValue OperationsJson(const TRegisterState &s)
{
    QJsonObject operations;
    for (auto it = s.OperationRegisters.cbegin(); it != s.OperationRegisters.cend(); ++it)
        operations.insert(QString::number(it.key()), it.value());
    return operations;
}

QJsonValue NonClearableJson(const TRegisterState &s)
{
    QJsonArray nonClearable;
    for (const Currency &sum : s.NonClearable)
        nonClearable.append(SV::Money(sum));
    return nonClearable;
}

// The same three as JSON text, written directly: a receipt changes each of them, and Qt's JSON objects
// cost a commit many times what the text does. Numbers and money need no escaping. The text is written
// into room made for its longest form, a character at a time: appended to a QByteArray, each character
// cost a call.
class TValueWriter
{
public:
    // The buffer is sized by the caller to the longest text possible and left uninitialized. FAt
    // then writes into it with no bounds check, so the room passed must never be smaller than what
    // is put.
    explicit TValueWriter(qsizetype room) : FText(room, Qt::Uninitialized), FAt(FText.data()) {}

    void Put(char c) { *FAt++ = c; }
    // to_chars is given NumberRoom bytes from FAt, which covers any qint64: -9223372036854775808
    // is exactly 20 characters.
    void Number(qint64 number) { FAt = std::to_chars(FAt, FAt + NumberRoom, number).ptr; }
    void Money(Currency value)
    {
        Put('"');
        Number(value.Value);
        Put('"');
    }
    QByteArray Text()
    {
        // The buffer is cut to what was written and handed out by move, so the writer is spent
        // afterwards.
        FText.truncate(FAt - FText.constData());
        return std::move(FText);
    }

    // The most a number takes: a sign and 19 digits.
    static constexpr qsizetype NumberRoom = 20;

private:
    QByteArray FText;
    char *FAt;
};

// An object of numbered values: each at most a quoted key, a colon, `valueRoom` and a comma.
template <class T, class F> QByteArray NumberedText(const QMap<int, T> &map, qsizetype valueRoom, F put)
{
    // Each entry takes NumberRoom for its key, 4 for the two quotes, the colon and the comma, and
    // valueRoom for the value; 2 more cover the braces. Three cash entries therefore get 3 × (20 +
    // 4 + 22) + 2 = 140 bytes.
    TValueWriter text(map.size() * (TValueWriter::NumberRoom + 4 + valueRoom) + 2);
    text.Put('{');
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Every entry but the first is preceded by a comma.
        if (it != map.cbegin())
            text.Put(',');
        text.Put('"');
        text.Number(it.key());
        text.Put('"');
        text.Put(':');
        put(text, it.value());
    }
    text.Put('}');
    return text.Text();
}

// A money value is its number between two quotes: 20 + 2 characters.
constexpr qsizetype MoneyRoom = TValueWriter::NumberRoom + 2;

QByteArray CashText(const TRegisterState &s)
{
    return NumberedText(s.CashRegisters, MoneyRoom, [](TValueWriter &text, Currency value) { text.Money(value); });
}

QByteArray OperationsText(const TRegisterState &s)
{
    return NumberedText(s.OperationRegisters, TValueWriter::NumberRoom,
                        [](TValueWriter &text, int value) { text.Number(value); });
}

QByteArray NonClearableText(const TRegisterState &s)
{
    // std::size gives the fixed length of the NonClearable array. Each sum takes MoneyRoom plus a
    // comma, and 2 more cover the brackets.
    TValueWriter text(qsizetype(std::size(s.NonClearable)) * (MoneyRoom + 1) + 2);
    text.Put('[');
    for (const Currency &sum : s.NonClearable) {
        // Comparing addresses: only the first element, where the array begins, gets no comma
        // before it.
        if (&sum != s.NonClearable)
            text.Put(',');
        text.Money(sum);
    }
    text.Put(']');
    return text.Text();
}

// A list of reports, each an array of its printed lines as objects with text and font; FromJson
// reads this nesting back.
QJsonValue ZBufferJson(const TRegisterState &s)
{
    return JsonArray(s.ZReportBuffer, [](const QList<TPaperLine> &report) {
        return JsonArray(report, [](const TPaperLine &line) { return QJsonObject{{"text", line.Text}, {"font", line.Font}}; });
    });
}

using S = TRegisterState;

// A value that is one member as it is.
template <auto Member> QJsonValue MemberJson(const TRegisterState &s)
{
    // The member's type must convert to QJsonValue directly; fields that need more than that carry
    // their own lambdas in the table.
    return QJsonValue(s.*Member);
}

bool SameNonClearable(const S &a, const S &b)
{
    // Both arrays have the same fixed type, so comparing over the length of the first covers the
    // second.
    return std::equal(std::begin(a.NonClearable), std::end(a.NonClearable), std::begin(b.NonClearable));
}

// A field that is one member: written as it is, the same when the member is.
template <auto Member> constexpr TStateField MemberField(const char *key)
{
    // Text stays null, so ValueText falls back to JsonText on the member's QJsonValue.
    return {QLatin1String(key), MemberJson<Member>, SameMember<Member>};
}

// Position in this table is the index used by ValueKey, ValueText and SameValue, so inserting or
// moving an entry shifts every later index. The "format" entry always writes 2 and always compares
// the same, so SameValue never reports it as changed.
const TStateField StateFields[] = {
    {QLatin1String("format"), [](const S &) -> QJsonValue { return 2; }, [](const S &, const S &) { return true; }},
    MemberField<&S::ModelKey>("model"),
    MemberField<&S::SerialNumber>("serial"),
    MemberField<&S::ClockOffsetMs>("clockOffsetMs"),
    MemberField<&S::OperatorNumber>("operator"),
    MemberField<&S::ComNumber>("comNumber"),
    {QLatin1String("interfaces"), [](const S &s) -> QJsonValue { return InterfacesJson(s.Interfaces); }, SameMember<&S::Interfaces>},
    MemberField<&S::SessionOpen>("sessionOpen"),
    MemberField<&S::SessionNumber>("session"),
    MemberField<&S::ReceiptNumber>("receipt"),
    {QLatin1String("shiftRecord"), [](const S &s) { return s.ShiftRecord.ToJson(); }, SameMember<&S::ShiftRecord>},
    {QLatin1String("cash"), CashJson, SameMember<&S::CashRegisters>, CashText},
    {QLatin1String("operations"), OperationsJson, SameMember<&S::OperationRegisters>, OperationsText},
    {QLatin1String("nonClearable"), NonClearableJson, SameNonClearable, NonClearableText},
    {QLatin1String("zBuffer"), ZBufferJson, SameMember<&S::ZReportBuffer>},
    MemberField<&S::DocumentCounter>("documentCounter"),
    MemberField<&S::FNLifeState>("fnLife"),
    MemberField<&S::FNSerial>("fnSerial"),
    {QLatin1String("fnExpiry"), [](const S &s) -> QJsonValue { return s.FNExpiry.toString(Qt::ISODate); }, SameMember<&S::FNExpiry>},
    MemberField<&S::Registrations>("registrations"),
    MemberField<&S::INN>("inn"),
    MemberField<&S::RegistrationNumber>("rnm"),
    MemberField<&S::TaxType>("taxType"),
    MemberField<&S::WorkMode>("workMode"),
    MemberField<&S::RegistrationReasonCode>("reason"),
    MemberField<&S::RegistrationDocument>("registrationDocument"),
    {QLatin1String("registrationHistory"),
     [](const S &s) -> QJsonValue { return JsonArray(s.RegistrationHistory, [](const TRegistration &r) { return r.ToJson(); }); },
     SameMember<&S::RegistrationHistory>},
    MemberField<&S::FirstUnsent>("firstUnsent"),
    MemberField<&S::OperatorLinkCut>("operatorLinkCut"),
    {QLatin1String("notifications"),
     [](const S &s) -> QJsonValue { return JsonArray(s.Notifications, [](const TMarkingNotification &n) { return n.ToJson(); }); },
     SameMember<&S::Notifications>},
    MemberField<&S::LastNotificationNumber>("lastNotification"),
    {QLatin1String("wares"), [](const S &s) { return WareBaseJson(s.Wares); }, SameMember<&S::Wares>},
    {QLatin1String("userFont"), [](const S &s) -> QJsonValue { return QString::fromLatin1(s.UserFont.toBase64()); },
     SameMember<&S::UserFont>},
    MemberField<&S::PointPosition>("pointPosition"),
    MemberField<&S::SCPassword>("scPassword"),
    MemberField<&S::AuthKey>("authKey"),
    {QLatin1String("fiscalMemory"), [](const S &s) -> QJsonValue { return s.FiscalMemory.ToJson(); }, SameMember<&S::FiscalMemory>},
};


} // namespace

QJsonObject TRegisterState::ToJson() const
{
    // Every table entry is inserted under its key; the keys that FromJson reads must match these.
    QJsonObject json;
    for (const TStateField &field : StateFields)
        json.insert(field.Key, field.Json(*this));
    return json;
}

qsizetype TRegisterState::ValueCount()
{
    // Counts every table entry, and with it the valid indices, 0 to the count minus one, for the
    // three index methods below.
    return std::size(StateFields);
}

QLatin1String TRegisterState::ValueKey(qsizetype index)
{
    // Has no bounds check: index must be below ValueCount.
    return StateFields[index].Key;
}

QByteArray TRegisterState::ValueText(qsizetype index) const
{
    const TStateField &field = StateFields[index];
    // Cash, operations and nonClearable have direct writers and skip building a QJsonValue; all
    // other fields are rendered through JsonText.
    return field.Text ? field.Text(*this) : JsonText(field.Json(*this));
}

bool TRegisterState::SameValue(qsizetype index, const TRegisterState &before) const
{
    // Compares only the indexed value; `before` is the earlier state, and true means its saved
    // text need not be written again.
    return StateFields[index].Same(*this, before);
}

bool TRegisterState::FromJson(const QJsonObject &json, const TDocumentArchive &archive, TRegisterState &state)
{
    // Format 1 kept the archive inside the state; what else it holds reads the same.
    const int format = json.value("format").toInt();
    // A missing or non-numeric "format" reads as 0 and is rejected, as is any format above 2.
    if (format != 1 && format != 2)
        return false;
    // Everything is built into `read` and copied to `state` only at the end, so a rejected
    // document leaves `state` untouched.
    TRegisterState read;
    read.ModelKey = json.value("model").toString();
    read.SerialNumber = json.value("serial").toString();
    if (!SV::ReadWhole(json.value("clockOffsetMs"), -SV::LargestExact, SV::LargestExact, read.ClockOffsetMs))
        return false;
    // A missing operator number reads as 30.
    read.OperatorNumber = json.value("operator").toInt(30);
    const QJsonValue comNumber = json.value("comNumber");
    // The port number may be absent; if present it must lie from 0 to LargestPort.
    if (!comNumber.isUndefined() && !SV::ReadWhole(comNumber, 0, LargestPort, read.ComNumber))
        return false;
    if (!ReadInterfaces(json.value("interfaces"), read.Interfaces))
        return false;
    read.SessionOpen = json.value("sessionOpen").toBool();
    read.SessionNumber = json.value("session").toInt();
    read.ReceiptNumber = json.value("receipt").toInt();
    if (!TShiftRecord::FromJson(json.value("shiftRecord"), read.ShiftRecord))
        return false;
    const QJsonObject cash = json.value("cash").toObject();
    for (auto it = cash.begin(); it != cash.end(); ++it) {
        Currency value;
        if (!SV::ReadMoney(it.value(), value))
            return false;
        read.CashRegisters.insert(it.key().toInt(), value);
    }
    const QJsonObject operations = json.value("operations").toObject();
    for (auto it = operations.begin(); it != operations.end(); ++it)
        read.OperationRegisters.insert(it.key().toInt(), it.value().toInt());
    const QJsonArray nonClearable = json.value("nonClearable").toArray();
    // At most the first four sums are read; extra entries are ignored, and missing ones keep their
    // defaults.
    for (int i = 0; i < 4 && i < nonClearable.size(); ++i)
        if (!SV::ReadMoney(nonClearable[i], read.NonClearable[i]))
            return false;
    // Older states kept no buffered reports. A buffered report holds printed lines only.
    const QJsonValue zBuffer = json.value("zBuffer");
    if (!zBuffer.isUndefined() && !zBuffer.isArray())
        return false;
    for (const QJsonValue &report : zBuffer.toArray()) {
        if (!report.isArray())
            return false;
        QList<TPaperLine> lines;
        for (const QJsonValue &line : report.toArray()) {
            TPaperLine printed;
            // Each printed line needs string text and a font from 1 to 9, or the whole state is
            // rejected.
            if (!line.toObject().value("text").isString() || !SV::ReadWhole(line.toObject().value("font"), 1, 9, printed.Font))
                return false;
            printed.Text = line.toObject().value("text").toString();
            lines.append(printed);
        }
        read.ZReportBuffer.append(lines);
    }
    // Older states kept no document counter.
    const QJsonValue documentCounter = json.value("documentCounter");
    if (!documentCounter.isUndefined() && !SV::ReadWhole(documentCounter, 0, INT_MAX, read.DocumentCounter))
        return false;
    read.FNLifeState = json.value("fnLife").toInt(LifeSetUp);
    // A missing fnSerial keeps the default already in `read`.
    read.FNSerial = json.value("fnSerial").toString(read.FNSerial);
    read.FNExpiry = QDate::fromString(json.value("fnExpiry").toString(), Qt::ISODate);
    read.Registrations = json.value("registrations").toInt();
    read.INN = json.value("inn").toString();
    read.RegistrationNumber = json.value("rnm").toString();
    read.TaxType = json.value("taxType").toInt();
    read.WorkMode = json.value("workMode").toInt();
    read.RegistrationReasonCode = json.value("reason").toInt();
    read.RegistrationDocument = json.value("registrationDocument").toInt();
    // Older states kept no history; a history longer than the registrations made is no register's.
    const QJsonValue history = json.value("registrationHistory");
    if (!history.isUndefined() && !history.isArray())
        return false;
    for (const QJsonValue &item : history.toArray()) {
        TRegistration registration;
        if (!TRegistration::FromJson(item.toObject(), registration))
            return false;
        read.RegistrationHistory.append(registration);
    }
    // qMax treats a negative registration count as 0. With Registrations at 2, a history of 3
    // entries is rejected; at -1, any entry at all is.
    if (read.RegistrationHistory.size() > qMax(read.Registrations, 0))
        return false;
    // The archive is attached before FirstUnsent is checked, because FirstUnsent is bounded by the
    // archive's size: with 10 documents, values from 0 to 10 pass.
    read.Archive = archive;
    if (!SV::ReadWhole(json.value("firstUnsent"), 0, double(archive.size()), read.FirstUnsent))
        return false;
    // Older states kept no link switch: the link worked.
    const QJsonValue linkCut = json.value("operatorLinkCut");
    if (!linkCut.isUndefined() && !linkCut.isBool())
        return false;
    // Absent reads as false, a working link; anything other than a boolean was rejected just
    // above.
    read.OperatorLinkCut = linkCut.toBool();
    if (!ReadNotifications(json, read))
        return false;
    if (!ReadWareBase(json.value("wares"), read.Wares) || !ReadUserFont(json.value("userFont"), read.UserFont))
        return false;
    // Older states kept none of the service settings: the register's defaults.
    read.PointPosition = json.value("pointPosition").toBool(true);
    const QJsonValue scPassword = json.value("scPassword");
    // An absent password keeps the default in `read`; a present one must be a whole number from 0
    // to 99999999.
    if (!scPassword.isUndefined() && !SV::ReadWhole(scPassword, 0, 99999999, read.SCPassword))
        return false;
    read.AuthKey = json.value("authKey").toString();
    // The fiscal memory is read last, and its reader decides how an absent value is taken.
    if (!TFiscalMemory::FromJson(json.value("fiscalMemory"), read.FiscalMemory))
        return false;
    state = read;
    return true;
}
