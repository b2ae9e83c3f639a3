/*
 * Gives one numbered sequence of fiscal documents. Indexes below FStored are stored documents,
 * numbered from FFirst and read through the shared FSource only when asked for; indexes from
 * FStored on fall in FAdded. FChanged overrides a stored document by its number wherever one is
 * read. The iterator keeps its own cache of up to BlockSize stored documents. TDocumentReads
 * objects form a per-thread chain through Watching and FOuter, so they must be destroyed in the
 * reverse order of their creation.
 */
#include "DocumentArchive.h"

#include <algorithm>
#include <iterator>

namespace {

// Stored documents read at a time as an archive is walked through: a few dozen kilobytes.
constexpr qsizetype BlockSize = 256;

// The innermost live watcher on this thread, or nullptr; each watcher's FOuter holds the one it
// hid.
thread_local TDocumentReads *Watching = nullptr;

} // namespace

TDocumentReads::TDocumentReads() : FOuter(Watching)
{
    Watching = this;
}

TDocumentReads::~TDocumentReads()
{
    // Restores the watcher this one hid, so the chain holds only watchers that are still alive.
    Watching = FOuter;
}

void TDocumentReads::Fail(const QString &problem)
{
    // Walks from the innermost watcher outwards. A watcher keeps only its first problem, so later
    // failures leave it as it is.
    for (TDocumentReads *reads = Watching; reads; reads = reads->FOuter)
        if (reads->FProblem.isEmpty())
            reads->FProblem = problem;
}

const TArchivedDocument &TDocumentArchive::const_iterator::operator*() const
{
    // Added documents sit after the stored ones: with FStored 10, index 12 is FAdded[2].
    if (FIndex >= FArchive->FStored)
        return FArchive->FAdded.at(FIndex - FArchive->FStored);
    // Refills the cache only when the index falls outside it: with a block of 256 starting at 0,
    // index 256 reads a new block starting at 256.
    if (FIndex < FBlockStart || FIndex >= FBlockStart + FBlock.size()) {
        // The cache is mutable, so a const iterator can fill it; each copy of an iterator keeps
        // its own cache.
        FBlock = FArchive->ReadBlock(FIndex);
        FBlockStart = FIndex;
        // A store that no longer holds it: an empty document, as at() gives.
        if (FBlock.isEmpty())
            FBlock.append(TArchivedDocument());
    }
    // A block padded with one empty document has size 1, so only FBlockStart itself reaches that
    // document.
    return FBlock.at(FIndex - FBlockStart);
}

int TDocumentArchive::FirstNumber() const
{
    if (FStored > 0)
        return FFirst;
    return FAdded.isEmpty() ? 0 : FAdded.first().Number;
}

int TDocumentArchive::LastNumber() const
{
    if (!FAdded.isEmpty())
        return FAdded.last().Number;
    // For example, FFirst 5 and FStored 3 give 7.
    return FStored > 0 ? FFirst + int(FStored) - 1 : 0;
}

QList<TArchivedDocument> TDocumentArchive::ReadBlock(qsizetype index) const
{
    const int first = FFirst + int(index);
    // The block stops at the last stored number: with FFirst 100, FStored 300 and index 256, it
    // reads numbers 356 to 399.
    const int last = FFirst + int(std::min(FStored, index + BlockSize)) - 1;
    QList<TArchivedDocument> block = FSource ? FSource->Read(first, last) : QList<TArchivedDocument>();
    // A read cut short leaves the rest to the next block, which finds them missing too.
    for (qsizetype i = 0; i < block.size(); ++i) {
        // Cuts the block at the first number out of sequence. The iterator then reads again from
        // that index, and if nothing comes back there it pads with an empty document.
        if (block[i].Number != first + i) {
            block.resize(i);
            break;
        }
        if (const auto changed = FChanged.constFind(block[i].Number); changed != FChanged.cend())
            block[i] = *changed;
    }
    return block;
}

// A changed document is returned without reading the store.
TArchivedDocument TDocumentArchive::Stored(qsizetype index) const
{
    const int number = FFirst + int(index);
    if (const auto changed = FChanged.constFind(number); changed != FChanged.cend())
        return *changed;
    const QList<TArchivedDocument> read = FSource ? FSource->Read(number, number) : QList<TArchivedDocument>();
    // Anything but exactly the one document asked for gives an empty document.
    return read.size() == 1 && read.first().Number == number ? read.first() : TArchivedDocument();
}

TArchivedDocument TDocumentArchive::at(qsizetype index) const
{
    // An index out of range gives a default document rather than failing.
    if (index < 0 || index >= size())
        return {};
    return index < FStored ? Stored(index) : FAdded.at(index - FStored);
}

std::optional<TArchivedDocument> TDocumentArchive::Find(int number) const
{
    if (FStored > 0 && number >= FFirst && number - FFirst < FStored) {
        TArchivedDocument document = Stored(number - FFirst);
        // A stored document the store no longer gives comes back as an empty document, whose
        // number differs from the one asked for.
        return document.Number == number ? std::optional(document) : std::nullopt;
    }
    if (FAdded.isEmpty())
        return std::nullopt;
    // Numbered one after another, the added ones are found by their offset.
    const qsizetype offset = qsizetype(number) - FAdded.first().Number;
    // Fast path for consecutive numbers: with the first added document numbered 50, number 53 is
    // at offset 3. When the numbers have gaps, the linear search below finds it instead.
    if (offset >= 0 && offset < FAdded.size() && FAdded.at(offset).Number == number)
        return FAdded.at(offset);
    const auto found = std::find_if(FAdded.cbegin(), FAdded.cend(),
                                    [number](const TArchivedDocument &d) { return d.Number == number; });
    return found == FAdded.cend() ? std::nullopt : std::optional(*found);
}

std::optional<TArchivedDocument> TDocumentArchive::LastOf(std::initializer_list<int> types, int upTo) const
{
    // In order of their numbers: those past `upTo` are passed over at once.
    const auto past = std::partition_point(FAdded.cbegin(), FAdded.cend(),
                                           [upTo](const TArchivedDocument &d) { return d.Number <= upTo; });
    // Walks back from the last added document numbered at most upTo, so the newest match wins.
    for (auto it = std::make_reverse_iterator(past); it != FAdded.crend(); ++it)
        if (std::find(types.begin(), types.end(), it->Type) != types.end())
            return *it;
    // Only when no added document matches does the store get asked.
    if (FStored == 0 || !FSource)
        return std::nullopt;
    const std::optional<TArchivedDocument> found =
        FSource->LastOf(QList<int>(types), std::min<qint64>(upTo, qint64(FFirst) + FStored - 1));
    // A match numbered before FFirst lies outside this archive's range.
    if (!found || found->Number < FFirst)
        return std::nullopt;
    // Returns the changed version of the match if FChanged has one.
    return FChanged.value(found->Number, *found);
}

TKindCounts TDocumentArchive::Kinds(qsizetype from) const
{
    TKindCounts kinds;
    // From the stored part the source counts from the index on; a from past FStored skips the
    // source. With FStored 10 and from 12, counting starts at FAdded[2].
    if (from < FStored && FSource)
        kinds = FSource->Kinds(FFirst + int(from), FFirst + int(FStored) - 1);
    for (qsizetype i = std::max<qsizetype>(0, from - FStored); i < FAdded.size(); ++i)
        ++kinds[{FAdded[i].Type, FAdded[i].CheckType}];
    return kinds;
}

void TDocumentArchive::Replace(const TArchivedDocument &document)
{
    const int number = document.Number;
    // A stored number is overridden through FChanged, and an added one is replaced in place. A
    // number found in neither is ignored.
    if (FStored > 0 && number >= FFirst && number - FFirst < FStored) {
        FChanged.insert(number, document);
        return;
    }
    for (TArchivedDocument &added : FAdded)
        if (added.Number == number)
            added = document;
}

void TDocumentArchive::SetStored(std::shared_ptr<const TDocumentSource> source, int first, int count)
{
    FSource = std::move(source);
    FFirst = first;
    FStored = count;
    // Added and changed documents are dropped, so every index now maps to the new store.
    FAdded.clear();
    FChanged.clear();
}
