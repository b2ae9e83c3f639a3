/*
 * Keeps the open shift's receipt tally, counted by the hour each receipt closed and by check type,
 * and saves it as JSON. The tally counts only while its shift and receipt number match the
 * register state. When they do not, readers rebuild the same figures from the document archive,
 * starting after the shift's opening report. Closing a receipt first resynchronises a stale record
 * from the archive and then counts the receipt into it. Moving a document's date shifts its
 * receipt to another hour, or changes the shift's opening time.
 */
#include "ShiftRecord.h"

#include "FiscalStorage.h"
#include "RegisterState.h"
#include "SavedValues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtNumeric>
#include <climits>

namespace SV = SavedValues;

namespace {

// Archive document type of a receipt; no other document type is counted into the hours.
constexpr int ReceiptDocumentType = 3;

// Only check types 1 to 4 are tallied. Any other type, such as 0 or 5, is left out of the hours.
bool IsTalliedType(int type)
{
    return type >= 1 && type <= 4;
}

void Tally(THourlyReceipts &hours, const QDateTime &closed, int type, Currency summ)
{
    // operator[] creates the hour, and its type slot, on the first receipt counted in it.
    TReceiptTally &tally = hours[closed.time().hour()][type];
    ++tally.Count;
    qAddOverflow(tally.Summ.Value, summ.Value, &tally.Summ.Value);
}

void Untally(THourlyReceipts &hours, const QDateTime &closed, int type, Currency summ)
{
    // find is used rather than operator[] so that taking away from an hour with no receipts
    // creates nothing. An empty hour or type is left as it is.
    const auto hour = hours.find(closed.time().hour());
    if (hour == hours.end() || (*hour)[type].Count == 0)
        return;
    TReceiptTally &tally = (*hour)[type];
    --tally.Count;
    qSubOverflow(tally.Summ.Value, summ.Value, &tally.Summ.Value);
    // An hour left with no receipt is no hour of the report.
    if (std::all_of(hour->cbegin(), hour->cend(), [](const TReceiptTally &t) { return t.Count == 0; }))
        hours.erase(hour);
}

// Whether the record is of the state's shift as it stands: written with it, not left behind by a
// program that went on without it.
bool RecordFits(const TRegisterState &state)
{
    // Any receipt counted while the record was not updated moves ReceiptNumber past Receipts, and
    // from then on the record is ignored.
    return state.ShiftRecord.Shift == state.CurrentShift() && state.ShiftRecord.Receipts == state.ReceiptNumber;
}

// The shift's opening report, the last one archived.
std::optional<TArchivedDocument> OpeningReport(const TRegisterState &state)
{
    return state.Archive.LastOf({ShiftOpenedReport});
}

// Rejects a non-object entry, an hour outside 0 to 23, a type outside 1 to 4, a count below 1, or
// a sum that is not integer text. It also rejects a second entry for an hour and type already
// read. value() returns a copy, so that duplicate check adds no hour.
bool ReadHourTally(const QJsonValue &json, THourlyReceipts &hours)
{
    const QJsonObject item = json.toObject();
    int hour = 0;
    int type = 0;
    TReceiptTally tally;
    if (!json.isObject() || !SV::ReadWhole(item.value("hour"), 0, 23, hour) || !SV::ReadWhole(item.value("type"), 1, 4, type)
        || !SV::ReadWhole(item.value("count"), 1, INT_MAX, tally.Count) || !SV::ReadMoney(item.value("sum"), tally.Summ)
        || hours.value(hour)[type].Count != 0)
        return false;
    hours[hour][type] = tally;
    return true;
}

} // namespace

// Only tallies with at least one receipt are written. Their sums are written as text so that
// 64-bit money survives the JSON double.
QJsonValue TShiftRecord::ToJson() const
{
    QJsonArray hours;
    for (auto hour = Hours.cbegin(); hour != Hours.cend(); ++hour)
        for (int type = 1; type <= 4; ++type)
            if (const TReceiptTally &tally = (*hour)[type]; tally.Count > 0)
                hours.append(QJsonObject{{"hour", hour.key()}, {"type", type}, {"count", tally.Count},
                                         {"sum", SV::Money(tally.Summ)}});
    return QJsonObject{{"shift", Shift},
                       {"receipts", Receipts},
                       {"opened", Opened.toString(Qt::ISODateWithMs)},
                       {"hours", hours}};
}

// On failure `record` is left unchanged. A missing value counts as success and gives an empty
// record with shift -1.
bool TShiftRecord::FromJson(const QJsonValue &json, TShiftRecord &record)
{
    TShiftRecord read;
    if (json.isUndefined()) {
        read.Shift = -1;
        record = read;
        return true;
    }
    const QJsonObject object = json.toObject();
    const QString opened = object.value("opened").toString();
    read.Opened = QDateTime::fromString(opened, Qt::ISODateWithMs);
    // An empty "opened" string is accepted and read as an invalid time. Any other text that does
    // not parse fails the read.
    if (!json.isObject() || !object.value("opened").isString() || (!opened.isEmpty() && !read.Opened.isValid())
        || !SV::ReadWhole(object.value("shift"), -1, INT_MAX, read.Shift)
        || !SV::ReadWhole(object.value("receipts"), 0, INT_MAX, read.Receipts) || !object.value("hours").isArray())
        return false;
    // A single bad hour entry fails the whole record.
    for (const QJsonValue &hour : object.value("hours").toArray())
        if (!ReadHourTally(hour, read.Hours))
            return false;
    record = read;
    return true;
}

QDateTime ShiftOpenedAt(const TRegisterState &state)
{
    if (RecordFits(state))
        return state.ShiftRecord.Opened;
    const std::optional<TArchivedDocument> opened = OpeningReport(state);
    return opened ? opened->DateTime : QDateTime();
}

// The receipts since the shift's opening report, by the hour they were closed in; corrections aside, as
// the shift's registers leave them.
THourlyReceipts ShiftHours(const TRegisterState &state)
{
    if (RecordFits(state))
        return state.ShiftRecord.Hours;
    const TDocumentArchive &archive = state.Archive;
    const std::optional<TArchivedDocument> opened = OpeningReport(state);
    THourlyReceipts hours;
    // Worked example: if the archive starts at number 100 and the opening report is 105, the
    // report sits at index 5, so reading starts at index 6. With no report found, the whole
    // archive is read.
    for (const TArchivedDocument &document : archive.From(opened ? opened->Number - archive.FirstNumber() + 1 : 0))
        if (document.Type == ReceiptDocumentType && IsTalliedType(document.CheckType))
            Tally(hours, document.DateTime, document.CheckType, document.Summ);
    return hours;
}

void OpenShiftRecord(TRegisterState &state, const QDateTime &opened)
{
    state.ShiftRecord = {state.CurrentShift(), state.ReceiptNumber, opened, {}};
}

void CountReceipt(TRegisterState &state, const QDateTime &closed, int type, Currency summ, bool correction)
{
    // A record that does not fit begins as the archive has the shift, before this receipt.
    if (!RecordFits(state))
        state.ShiftRecord = {state.CurrentShift(), state.ReceiptNumber, ShiftOpenedAt(state), ShiftHours(state)};
    // Corrections and untallied types still advance the receipt number. That keeps the record in
    // step with ReceiptNumber even though their sums go into no hour.
    ++state.ReceiptNumber;
    state.ShiftRecord.Receipts = state.ReceiptNumber;
    if (!correction && IsTalliedType(type))
        Tally(state.ShiftRecord.Hours, closed, type, summ);
}

void MoveShiftDocument(TRegisterState &state, const TArchivedDocument &document, const QDateTime &to)
{
    // A record that does not fit is not read: the archive, which holds the date moved, is.
    if (!RecordFits(state))
        return;
    TShiftRecord &record = state.ShiftRecord;
    // Moving the record's own opening report changes only the shift's opening time.
    if (document.Type == ShiftOpenedReport && document.Session == record.Shift) {
        record.Opened = to;
        return;
    }
    if (document.Type != ReceiptDocumentType || !IsTalliedType(document.CheckType))
        return;
    // A receipt numbered before the opening report belongs to an earlier shift, so it is not in
    // these hours.
    if (const std::optional<TArchivedDocument> opened = OpeningReport(state); opened && document.Number < opened->Number)
        return;
    // The receipt is taken out of the hour it closed in and put into the hour of its new time.
    Untally(record.Hours, document.DateTime, document.CheckType, document.Summ);
    Tally(record.Hours, to, document.CheckType, document.Summ);
}
