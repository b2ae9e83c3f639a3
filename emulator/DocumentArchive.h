#pragma once

#include "OleTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <climits>
#include <initializer_list>
#include <memory>
#include <optional>

// One fiscal document in the fiscal storage's archive. Whether the fiscal data operator confirmed it
// is the register's to say (TRegisterState::TicketReceived): the operator confirms in order.
struct TArchivedDocument
{
    int Number = 0;
    int Type = 0;           // the fiscal document type: 1 registration, 2 shift opened, 3 receipt, ...
    QDateTime DateTime;
    Currency Summ;
    quint32 FiscalSign = 0;
    int CheckType = 0;      // receipts: 1 income, 2 return of income, 3 expense, 4 return of expense
    QByteArray Tlv;         // the document's tags, as the storage keeps them
    int Session = 0;        // shift reports: the shift's number
    int Count = 0;          // settlement-state reports: documents then unsent
    QDateTime Since;        // settlement-state reports: the first of them

    bool operator==(const TArchivedDocument &) const = default;
};

// How many documents there are of each kind: by fiscal type and receipt type (0 for a document that
// is no receipt).
using TKindCounts = QMap<std::pair<int, int>, int>;

// The reads of stored documents made on this thread while it lives, and the first that failed with
// its reason: what a command made of fewer documents than the storage holds is no answer. Watchers
// nest; a failure reaches each of them.
class TDocumentReads
{
public:
    TDocumentReads();
    ~TDocumentReads();
    TDocumentReads(const TDocumentReads &) = delete;
    TDocumentReads &operator=(const TDocumentReads &) = delete;

    bool Failed() const { return !FProblem.isEmpty(); }
    const QString &Problem() const { return FProblem; }
    // A read that failed, told to this thread's watchers (a box told the user where it matters).
    static void Fail(const QString &problem);

private:
    TDocumentReads *FOuter;
    QString FProblem;
};

// Where the documents an archive took from the register's store are read, shared by every copy of
// the archive: read when asked for, never all at once.
class TDocumentSource
{
public:
    virtual ~TDocumentSource() = default;
    // Which store this is: a store made anew has another.
    virtual QByteArray StoreId() const = 0;
    // The documents numbered `first` to `last`, in order. A read that fails (or finds fewer) is told to
    // TDocumentReads, and gives what it found.
    virtual QList<TArchivedDocument> Read(int first, int last) const = 0;
    // The last document numbered at most `upTo` of one of the `types`.
    virtual std::optional<TArchivedDocument> LastOf(const QList<int> &types, int upTo) const = 0;
    // The kinds of the documents numbered `first` to `last`.
    virtual TKindCounts Kinds(int first, int last) const = 0;
};

// The storage's archive as the register holds it: the documents its store keeps, read when a command
// asks for them, then those added since it last kept them. Documents are numbered one after another.
// A copy costs little: it shares the store's reader and the documents added.
class TDocumentArchive
{
public:
    // Documents in order, read from the store a block at a time.
    class const_iterator
    {
    public:
        const TArchivedDocument &operator*() const;
        const TArchivedDocument *operator->() const { return &**this; }
        const_iterator &operator++()
        {
            ++FIndex;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return FIndex == other.FIndex; }

    private:
        friend class TDocumentArchive;
        const_iterator(const TDocumentArchive *archive, qsizetype index) : FArchive(archive), FIndex(index) {}

        const TDocumentArchive *FArchive;
        qsizetype FIndex;
        mutable QList<TArchivedDocument> FBlock;  // the stored documents read last
        mutable qsizetype FBlockStart = 0;        // the index of its first
    };
    // The documents from an index on.
    struct TRange
    {
        const_iterator Begin;
        const_iterator End;
        const_iterator begin() const { return Begin; }
        const_iterator end() const { return End; }
    };

    qsizetype size() const { return FStored + FAdded.size(); }
    bool isEmpty() const { return size() == 0; }
    // The first document's number and the last one's; 0 when there are none.
    int FirstNumber() const;
    int LastNumber() const;

    // By index from 0; an empty document where the store no longer holds it.
    TArchivedDocument at(qsizetype index) const;
    TArchivedDocument operator[](qsizetype index) const { return at(index); }
    TArchivedDocument first() const { return at(0); }
    TArchivedDocument last() const { return at(size() - 1); }
    std::optional<TArchivedDocument> Find(int number) const;
    // The last document of one of the `types` numbered at most `upTo`.
    std::optional<TArchivedDocument> LastOf(std::initializer_list<int> types, int upTo = INT_MAX) const;
    // The kinds of the documents from an index on, counted where they are kept.
    TKindCounts Kinds(qsizetype from = 0) const;

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    TRange From(qsizetype index) const { return {const_iterator(this, qBound<qsizetype>(0, index, size())), end()}; }

    void append(const TArchivedDocument &document) { FAdded.append(document); }
    TDocumentArchive &operator<<(const TArchivedDocument &document)
    {
        append(document);
        return *this;
    }
    // The document appended last, for the command that made it to finish it.
    TArchivedDocument &Appended() { return FAdded.last(); }
    // A document archived before changed (its date moved when the register's clock was put right): the
    // one of its number.
    void Replace(const TArchivedDocument &document);
    void clear() { *this = TDocumentArchive(); }

    // What the store reads and writes.
    const TDocumentSource *Source() const { return FSource.get(); }
    // The documents read from the store: those before the added ones.
    qsizetype Stored() const { return FStored; }
    const QList<TArchivedDocument> &Added() const { return FAdded; }
    // Stored documents whose date moved since, by number.
    const QMap<int, TArchivedDocument> &Changed() const { return FChanged; }
    // The store `source` holds `count` documents from number `first` on: these are all the archive's
    // documents now, read from it when asked for.
    void SetStored(std::shared_ptr<const TDocumentSource> source, int first, int count);

private:
    // The stored documents from `index` on, a block of them.
    QList<TArchivedDocument> ReadBlock(qsizetype index) const;
    TArchivedDocument Stored(qsizetype index) const;

    std::shared_ptr<const TDocumentSource> FSource;
    int FFirst = 0;                       // the first stored document's number
    qsizetype FStored = 0;
    QList<TArchivedDocument> FAdded;
    QMap<int, TArchivedDocument> FChanged;
};
