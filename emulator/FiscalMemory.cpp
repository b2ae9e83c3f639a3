/*
 * Converts the fiscal memory to and from JSON, and picks its shift records by number or date
 * range. The anonymous helpers write and read one fiscalization or one shift each. FromJson runs
 * them over every array item into a scratch TFiscalMemory and copies it into the caller's memory
 * only after everything has been read, so a failure leaves that memory untouched. Shift records
 * must come with strictly rising numbers.
 */
#include "FiscalMemory.h"

#include "SavedValues.h"

#include <QJsonArray>
#include <climits>

namespace SV = SavedValues;

namespace {

QJsonObject FiscalizationJson(const TFMFiscalization &f)
{
    return {{"password", f.TaxPassword},  {"rnm", f.RNM},   {"inn", f.INN}, {"session", f.SessionNumber},
            {"date", f.Date.toString(Qt::ISODate)}, {"eklz", f.EKLZNumber}};
}

// Fills `f` before checking anything, so on failure `f` is partly set; FromJson then throws it
// away. A non-object gives an empty object, so its date is invalid and the result is false.
bool ReadFiscalization(const QJsonValue &json, TFMFiscalization &f)
{
    const QJsonObject o = json.toObject();
    f.RNM = o.value("rnm").toString();
    f.INN = o.value("inn").toString();
    f.EKLZNumber = o.value("eklz").toString();
    f.Date = QDate::fromString(o.value("date").toString(), Qt::ISODate);
    // Short-circuits: the password and session are read only when the value is an object with a
    // valid date. They must fall in 0..LargestPassword and 0..INT_MAX.
    return json.isObject() && f.Date.isValid()
           && SV::ReadWhole(o.value("password"), 0, TFiscalMemory::LargestPassword, f.TaxPassword)
           && SV::ReadWhole(o.value("session"), 0, INT_MAX, f.SessionNumber);
}

QJsonObject ShiftJson(const TFMShift &s)
{
    QJsonArray sums;
    for (const Currency &summ : s.Summ)
        sums.append(SV::Money(summ));
    return {{"number", s.Number}, {"date", s.Date.toString(Qt::ISODate)}, {"sums", sums}};
}

bool ReadShift(const QJsonValue &json, TFMShift &s)
{
    const QJsonObject o = json.toObject();
    const QJsonArray sums = o.value("sums").toArray();
    s.Date = QDate::fromString(o.value("date").toString(), Qt::ISODate);
    // Exactly four sums, one per element of Summ. Shift numbers start at 1.
    if (!json.isObject() || !s.Date.isValid() || sums.size() != 4 || !SV::ReadWhole(o.value("number"), 1, INT_MAX, s.Number))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!SV::ReadMoney(sums[i], s.Summ[i]))
            return false;
    return true;
}

} // namespace

// Both ends are inclusive; first > last gives an empty list. Matches keep the order of Shifts.
QList<TFMShift> TFiscalMemory::ShiftsIn(int first, int last) const
{
    QList<TFMShift> found;
    for (const TFMShift &shift : Shifts)
        if (shift.Number >= first && shift.Number <= last)
            found.append(shift);
    return found;
}

QList<TFMShift> TFiscalMemory::ShiftsIn(QDate first, QDate last) const
{
    QList<TFMShift> found;
    for (const TFMShift &shift : Shifts)
        if (shift.Date >= first && shift.Date <= last)
            found.append(shift);
    return found;
}

QJsonObject TFiscalMemory::ToJson() const
{
    QJsonArray fiscalizations;
    for (const TFMFiscalization &f : Fiscalizations)
        fiscalizations.append(FiscalizationJson(f));
    QJsonArray shifts;
    for (const TFMShift &s : Shifts)
        shifts.append(ShiftJson(s));
    return {{"taxPassword", TaxPassword}, {"blocked", Blocked}, {"fiscalizations", fiscalizations}, {"shifts", shifts}};
}

bool TFiscalMemory::FromJson(const QJsonValue &json, TFiscalMemory &memory)
{
    // A missing value is a fresh memory that has never been fiscalized, and counts as success.
    if (json.isUndefined()) {
        memory = TFiscalMemory();
        return true;
    }
    const QJsonObject o = json.toObject();
    TFiscalMemory read;
    if (!json.isObject() || !o.value("blocked").isBool() || !o.value("fiscalizations").isArray()
        || !o.value("shifts").isArray() || !SV::ReadWhole(o.value("taxPassword"), 0, LargestPassword, read.TaxPassword))
        return false;
    read.Blocked = o.value("blocked").toBool();
    const QJsonArray fiscalizations = o.value("fiscalizations").toArray();
    // A 17th fiscalization makes the whole state unreadable.
    if (fiscalizations.size() > MostFiscalizations)
        return false;
    for (const QJsonValue &item : fiscalizations) {
        TFMFiscalization f;
        if (!ReadFiscalization(item, f))
            return false;
        read.Fiscalizations.append(f);
    }
    // The memory writes a record per closed shift, one after another.
    for (const QJsonValue &item : o.value("shifts").toArray()) {
        TFMShift s;
        // Numbers must rise but may skip: 3 then 5 is accepted, while 3 then 3 or 5 then 4 fails.
        if (!ReadShift(item, s) || (!read.Shifts.isEmpty() && s.Number <= read.Shifts.last().Number))
            return false;
        read.Shifts.append(s);
    }
    // Assigned only once every part has been read.
    memory = read;
    return true;
}
