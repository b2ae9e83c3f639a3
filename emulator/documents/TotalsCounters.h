#pragma once

#include "DocumentArchive.h"
#include "FiscalTag.h"
#include "PaymentKinds.h"

#include <array>

// What the receipts or the correction receipts of one type of settlement took, as the storage counts
// it: a counter of operations of format 1.1 and later. Sums in kopecks.
struct TOperationCounters
{
    // The format's rates in the order of their tags: the VAT at 20% (1139), 10% (1140), 20/120 (1141),
    // 10/110 (1142), then the sums at 0% (1143) and without VAT (1183).
    static constexpr int RateCount = 6;

    quint32 Count = 0;                                // 1135
    std::array<qint64, PaymentKind::Count> Paid{};    // 1136, 1138, 1218, 1219, 1220: by kind of payment
    std::array<qint64, RateCount> Rates{};
    qint64 Total = 0;                                 // 1201

    bool operator==(const TOperationCounters &) const = default;
};

// The storage's totals counters: its receipts' and correction receipts' counters by type of settlement
// (1 income .. 4 return of expense at index type - 1). The storage keeps them from its registration on
// (tag 1157) and for each shift (1194), one structure each.
struct TTotalsCounters
{
    std::array<TOperationCounters, 4> Receipts{};     // 1129 .. 1132
    std::array<TOperationCounters, 4> Corrections{};  // 1145, 1232, 1146, 1233 in 1133

    // A receipt or a correction receipt of the archive counted in, from its tags: its payments by kind
    // and its sums by rate (the receipt's own, or else its items'). Another document counts nothing.
    void Add(const TArchivedDocument &document);
    TTotalsCounters &operator+=(const TTotalsCounters &other);
    bool operator==(const TTotalsCounters &) const = default;

    // Receipts and correction receipts of every type (1134); correction receipts alone (1144).
    quint32 DocumentCount() const;
    quint32 CorrectionCount() const;

    // The structure under its tag (1157, 1194): every counter, with 0 where nothing was counted.
    TFiscalTag ToTag(int number) const;
    // The counters such a structure's value holds; 0 for what it lacks.
    static TTotalsCounters FromValue(const QByteArray &value);
};

// The receipts and correction receipts of the archive from index `from` on.
TTotalsCounters CountDocuments(const TDocumentArchive &archive, qsizetype from);
// The storage's counters since its registration: those its last report that carried them kept, and
// the documents after it; the whole archive's where no report carried them.
TTotalsCounters StorageCounters(const TDocumentArchive &archive);
