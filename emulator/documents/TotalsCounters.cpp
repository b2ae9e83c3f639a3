/*
 * Counts receipts and correction receipts into totals counters, writes them out as nested tag
 * structures and reads them back. Add takes one archived document and adds its count, its total,
 * its payments by kind and its sums by rate to the counter of its type of settlement.
 * CountDocuments runs Add over the archive from a given index on. StorageCounters starts from the
 * counters kept under 1157 by the last shift closing or settlements report, and adds only the
 * documents after it. ToTag and FromValue use the same tag tables, so a structure written by one
 * reads back through the other.
 */
#include "TotalsCounters.h"

#include "TlvReading.h"

#include <utility>

namespace {

// An operations counter's members after its count: the sums by kind of payment, by rate, and in all.
constexpr int PaidCounterTags[PaymentKind::Count] = {1136, 1138, 1218, 1219, 1220};
// Index i of TOperationCounters::Rates is written and read under RateCounterTags[i].
constexpr int RateCounterTags[TOperationCounters::RateCount] = {1139, 1140, 1141, 1142, 1143, 1183};
constexpr int CountCounterTag = 1135;
constexpr int TotalCounterTag = 1201;

// The counters of each type of settlement, receipts' and correction receipts'.
constexpr int ReceiptCounterTags[4] = {1129, 1130, 1131, 1132};
// These are indexed by type of settlement, like ReceiptCounterTags; the tag numbers are not in
// ascending order.
constexpr int CorrectionCounterTags[4] = {1145, 1232, 1146, 1233};
constexpr int CorrectionsTag = 1133;

// A receipt's sums by rate (1102 VAT at 20%, 1103 at 10%, 1104 the sum at 0%, 1105 without VAT, 1106
// VAT at 20/120, 1107 at 10/110) and the counters' rate each adds to.
constexpr std::pair<int, int> ReceiptRateTags[] = {{1102, 0}, {1103, 1}, {1106, 2}, {1107, 3}, {1104, 4}, {1105, 5}};

// A sum as a VLN tag whose value is given as the decimal text of the number.
TFiscalTag CounterSum(int number, qint64 kopecks)
{
    return {number, TFiscalTag::Vln, OleVariant(QString::number(kopecks)), {}, {}};
}

TFiscalTag OperationCountersTag(int number, const TOperationCounters &counters)
{
    // The members go in a fixed order: count, sums by kind of payment, sums by rate, total. Every
    // member is written, including those that are zero.
    TFiscalTag tag{number, TFiscalTag::Structure, {}, {}, {}};
    tag.Members << TFiscalTag::OfUInt32(CountCounterTag, counters.Count);
    for (int kind = 0; kind < PaymentKind::Count; ++kind)
        tag.Members << CounterSum(PaidCounterTags[kind], counters.Paid[kind]);
    for (int rate = 0; rate < TOperationCounters::RateCount; ++rate)
        tag.Members << CounterSum(RateCounterTags[rate], counters.Rates[rate]);
    tag.Members << CounterSum(TotalCounterTag, counters.Total);
    return tag;
}

TOperationCounters OperationCountersOf(const QByteArray &value)
{
    TOperationCounters counters;
    // Members are matched by number, so their order does not matter. Unknown members are ignored,
    // missing ones stay 0, and when a member appears twice the later value stands.
    VisitTags(value, [&counters](int number, const QByteArray &member) {
        const qint64 read = qint64(TagValueNumber(member));
        if (number == CountCounterTag)
            counters.Count = quint32(read);
        if (number == TotalCounterTag)
            counters.Total = read;
        for (int kind = 0; kind < PaymentKind::Count; ++kind)
            if (number == PaidCounterTags[kind])
                counters.Paid[kind] = read;
        for (int rate = 0; rate < TOperationCounters::RateCount; ++rate)
            if (number == RateCounterTags[rate])
                counters.Rates[rate] = read;
    });
    return counters;
}

void AddCounters(TOperationCounters &to, const TOperationCounters &from)
{
    to.Count += from.Count;
    for (int kind = 0; kind < PaymentKind::Count; ++kind)
        to.Paid[kind] += from.Paid[kind];
    for (int rate = 0; rate < TOperationCounters::RateCount; ++rate)
        to.Rates[rate] += from.Rates[rate];
    to.Total += from.Total;
}

// What an item adds to the sums by rate: its VAT at a VAT rate (the format's codes 1 to 4), its sum at
// 0% (5) and without VAT (6). The rates of 5% and 7% have no counter.
void AddItemRate(const QByteArray &item, std::array<qint64, TOperationCounters::RateCount> &rates)
{
    int code = 0;
    qint64 tax = 0;
    qint64 sum = 0;
    // When the item carries one of these tags twice, the last value stands; an item with no 1199
    // keeps code 0 and adds nothing.
    VisitTags(item, [&](int number, const QByteArray &value) {
        if (number == 1199)
            code = int(TagValueNumber(value));
        if (number == 1200)
            tax = qint64(TagValueNumber(value));
        if (number == 1043)
            sum = qint64(TagValueNumber(value));
    });
    // Codes 1 to 4 add the VAT (1200), while 5 and 6 add the item's sum (1043). For example, code
    // 2 with a VAT of 909 adds 909 to Rates[1]. Any code outside 1 to 6 adds nothing.
    if (code >= 1 && code <= TOperationCounters::RateCount)
        rates[code - 1] += code <= 4 ? tax : sum;
}

} // namespace

void TTotalsCounters::Add(const TArchivedDocument &document)
{
    const bool correction = document.Type == 31;
    // Only documents of type 3 and 31 count, and only with a settlement type from 1 to 4; anything
    // else returns with the counters unchanged.
    if ((document.Type != 3 && !correction) || document.CheckType < 1 || document.CheckType > 4)
        return;
    // CheckType 1 to 4 picks index 0 to 3, so a type-31 document with CheckType 2 goes to
    // Corrections[1].
    TOperationCounters &counters = (correction ? Corrections : Receipts)[document.CheckType - 1];
    ++counters.Count;
    // Summ.Value is divided by 100 as integers, so the remainder is dropped: a Value of 15050 adds
    // 150.
    counters.Total += document.Summ.Value / 100;
    // The receipt's own sums by rate stand where it has them; else its items' add up.
    std::array<qint64, TOperationCounters::RateCount> own{};
    std::array<qint64, TOperationCounters::RateCount> items{};
    bool hasOwn = false;
    // Payments go straight into the counters. Sums by rate are gathered into own and items first,
    // because which of the two applies is known only after the whole walk.
    VisitTags(document.Tlv, [&](int number, const QByteArray &value) {
        for (int kind = 0; kind < PaymentKind::Count; ++kind)
            if (number == PaymentKind::Kinds[kind].Tag)
                counters.Paid[kind] += qint64(TagValueNumber(value));
        for (const auto &[tag, rate] : ReceiptRateTags)
            if (number == tag) {
                own[rate] += qint64(TagValueNumber(value));
                hasOwn = true;
            }
        if (number == 1059)
            AddItemRate(value, items);
    });
    // Once the receipt carries any rate tag of its own, its items' rates are ignored completely,
    // even for rates the receipt itself lacks.
    for (int rate = 0; rate < TOperationCounters::RateCount; ++rate)
        counters.Rates[rate] += hasOwn ? own[rate] : items[rate];
}

TTotalsCounters &TTotalsCounters::operator+=(const TTotalsCounters &other)
{
    for (int type = 0; type < 4; ++type) {
        AddCounters(Receipts[type], other.Receipts[type]);
        AddCounters(Corrections[type], other.Corrections[type]);
    }
    return *this;
}

quint32 TTotalsCounters::DocumentCount() const
{
    // The total starts from the correction receipts' count and adds the receipts of each type to
    // it.
    quint32 count = CorrectionCount();
    for (const TOperationCounters &counters : Receipts)
        count += counters.Count;
    return count;
}

quint32 TTotalsCounters::CorrectionCount() const
{
    quint32 count = 0;
    for (const TOperationCounters &counters : Corrections)
        count += counters.Count;
    return count;
}

TFiscalTag TTotalsCounters::ToTag(int number) const
{
    TFiscalTag corrections{CorrectionsTag, TFiscalTag::Structure, {}, {}, {}};
    // 1144 and 1134 are computed from the counts, so they always equal the sums of the counters
    // written beside them.
    corrections.Members << TFiscalTag::OfUInt32(1144, CorrectionCount());
    for (int type = 0; type < 4; ++type)
        corrections.Members << OperationCountersTag(CorrectionCounterTags[type], Corrections[type]);
    TFiscalTag tag{number, TFiscalTag::Structure, {}, {}, {}};
    tag.Members << TFiscalTag::OfUInt32(1134, DocumentCount());
    for (int type = 0; type < 4; ++type)
        tag.Members << OperationCountersTag(ReceiptCounterTags[type], Receipts[type]);
    tag.Members << corrections;
    return tag;
}

TTotalsCounters TTotalsCounters::FromValue(const QByteArray &value)
{
    TTotalsCounters counters;
    // Receipts' counters sit at the top level and corrections' one level down inside 1133. The
    // written counts 1134 and 1144 are not read back, since DocumentCount and CorrectionCount
    // recompute them.
    VisitTags(value, [&counters](int number, const QByteArray &member) {
        for (int type = 0; type < 4; ++type)
            if (number == ReceiptCounterTags[type])
                counters.Receipts[type] = OperationCountersOf(member);
        if (number != CorrectionsTag)
            return;
        VisitTags(member, [&counters](int inner, const QByteArray &counted) {
            for (int type = 0; type < 4; ++type)
                if (inner == CorrectionCounterTags[type])
                    counters.Corrections[type] = OperationCountersOf(counted);
        });
    });
    return counters;
}

TTotalsCounters CountDocuments(const TDocumentArchive &archive, qsizetype from)
{
    TTotalsCounters counters;
    for (const TArchivedDocument &document : archive.From(from))
        counters.Add(document);
    return counters;
}

TTotalsCounters StorageCounters(const TDocumentArchive &archive)
{
    // The reports that carry them: a shift's closing, the state of settlements.
    const std::optional<TArchivedDocument> last = archive.LastOf({5, 21});
    // When there is no such report, or it lacks 1157, kept stays empty and the whole archive is
    // counted from index 0.
    const QByteArray kept = last ? FindTagTLV(last->Tlv, 1157) : QByteArray();
    if (kept.isEmpty())
        return CountDocuments(archive, 0);
    // kept is the whole TLV of 1157, so its four header bytes are skipped to reach the structure's
    // members.
    TTotalsCounters counters = TTotalsCounters::FromValue(kept.mid(4));
    // The report's number minus the archive's first number gives its index, and +1 starts just
    // after it. For example, with a first number of 1 and a report numbered 10, the report sits at
    // index 9 and counting starts at 10.
    counters += CountDocuments(archive, last->Number - archive.FirstNumber() + 1);
    return counters;
}
