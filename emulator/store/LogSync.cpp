#include "LogSync.h"

#include "DamageNote.h"
#include "Sqlite.h"

void TLogSync::Changed(const QString &database)
{
    std::unique_lock lock(FLock);
    if (FPending && FDatabase == database)
        return;
    FDatabase = database;
    FPending = true;
    FDue = std::chrono::steady_clock::now() + Delay;
    if (!FThread.joinable()) {
        FStopping = false;
        FThread = std::thread(&TLogSync::Run, this);
    } else {
        FWake.notify_one();
    }
}

void TLogSync::Stop(bool sync)
{
    {
        std::unique_lock lock(FLock);
        if (!FThread.joinable())
            return;
        FStopping = true;
        if (!sync)
            FPending = false;
        FDue = std::chrono::steady_clock::now();
    }
    FWake.notify_one();
    FThread.join();
}

void TLogSync::Run()
{
    std::unique_lock lock(FLock);
    for (;;) {
        FWake.wait(lock, [this] { return FPending || FStopping; });
        if (!FStopping)
            FWake.wait_until(lock, FDue, [this] { return FStopping; });
        if (FPending) {
            const QString database = FDatabase;
            FPending = false;
            lock.unlock();
            Checkpoint(database);
            lock.lock();
        } else if (FStopping) {
            return;
        }
    }
}

bool TLogSync::Checkpoint(const QString &database)
{
    // Damage met since the change: the store is set aside as it was found.
    if (DamageNote::Present(database))
        return false;
    TSqlite db;
    QString problem;
    // Folded and synced as far as no reader holds it back; the log itself is synced first.
    return db.Open(database, false, problem) && db.Exec("PRAGMA wal_checkpoint(PASSIVE)", problem);
}
