#include "LogSync.h"

#include "FileTroubles.h"
#include "Sqlite.h"
#include "StoredDocuments.h"

void TLogSync::Changed(const QString &database, std::shared_ptr<const TStoredDocuments> documents)
{
    std::unique_lock lock(FLock);
    if (FPending && FDatabase == database && FDocuments == documents)
        return;
    FDatabase = database;
    FDocuments = std::move(documents);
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
    FDocuments.reset();
}

void TLogSync::Run()
{
    // The failures in a row of the store's checkpoints: the first may be a reader's moment.
    int failures = 0;
    QString failing;
    std::unique_lock lock(FLock);
    for (;;) {
        FWake.wait(lock, [this] { return FPending || FStopping; });
        if (!FStopping)
            FWake.wait_until(lock, FDue, [this] { return FStopping; });
        if (FPending) {
            const QString database = FDatabase;
            const std::shared_ptr<const TStoredDocuments> documents = FDocuments;
            FPending = false;
            lock.unlock();
            QString problem;
            const bool done = Checkpoint(database, documents.get(), problem);
            const QString log = database + QStringLiteral("-wal");
            if (database != failing)
                failures = 0;
            failing = database;
            if (done && failures > 0)
                FileTroubles::Mended(log);
            failures = done ? 0 : failures + 1;
            if (failures == 2)
                FileTroubles::Report(log, QStringLiteral("Журнал %1 не переносится в базу данных: %2\n"
                                                         "Пока это так, при отключении питания могут пропасть все "
                                                         "изменения после последнего переноса.")
                                              .arg(log, problem));
            lock.lock();
            // Tried again a moment later, unless a change since asks for it anyway.
            if (!done && !FPending && !FStopping) {
                FPending = true;
                FDue = std::chrono::steady_clock::now() + Delay;
            }
        } else if (FStopping) {
            return;
        }
    }
}

bool TLogSync::Checkpoint(const QString &database, const TStoredDocuments *documents, QString &problem)
{
    // Damage met since the change: the store is set aside as it was found.
    if (documents && !documents->Damage().isEmpty())
        return true;
    TSqlite db;
    // Folded and synced as far as no reader holds it back; the log itself is synced first.
    return db.Open(database, false, problem) && db.Checkpoint(false, problem);
}
