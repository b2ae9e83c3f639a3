#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class TStoredDocuments;

// Puts a store's log on the disk soon after its last change. The store commits with SQLite's NORMAL
// sync, which syncs the log only when it is folded into the database (a checkpoint, every few thousand
// pages): a program killed loses nothing, but a power cut could take every change since the last one.
// Within a second of a change, a thread of its own, off the path that answers, runs a passive
// checkpoint on a connection of its own, which syncs the log and folds it in: a power cut takes at most
// the last moment's changes. A log that could not be folded in whole (a reader still reading an earlier
// state holds it back, or the disk failed) is tried again a moment later, and said in a box when that
// fails too: until it is folded in, a power cut may take every change since the last time it was.
class TLogSync
{
public:
    TLogSync() = default;
    TLogSync(const TLogSync &) = delete;
    TLogSync &operator=(const TLogSync &) = delete;
    ~TLogSync() { Stop(false); }

    // The store at `database` committed a change; `documents` reads its documents, and knows when they
    // were found damaged: a damaged store is set aside as it was found, its log not folded in.
    void Changed(const QString &database, std::shared_ptr<const TStoredDocuments> documents);
    // No more changes: with `sync`, a change not yet on the disk is put there first (the program lets
    // the register go); without it (a damaged store, set aside as it was found) it is left as it is.
    void Stop(bool sync);

    // How long after a change its log is on the disk at the latest, checkpoint aside.
    static constexpr std::chrono::milliseconds Delay{1000};

private:
    void Run();
    // One passive checkpoint of the store, unless it was found damaged; false with the reason when the
    // log could not be folded in whole.
    static bool Checkpoint(const QString &database, const TStoredDocuments *documents, QString &problem);

    std::mutex FLock;
    std::condition_variable FWake;
    std::thread FThread;
    QString FDatabase;
    std::shared_ptr<const TStoredDocuments> FDocuments;
    bool FPending = false;   // a change not yet on the disk
    bool FStopping = false;
    std::chrono::steady_clock::time_point FDue;
};
