/*
 * Keeps, under one mutex, the outcomes a test scripts for the emulator: queued result codes per
 * method, failures of methods and properties with a count of uses, a creation failure,
 * marking-server answers and notification faults. Each setter changes its store and then calls
 * UpdateArmed, which recomputes one atomic flag saying whether anything is scripted at all. Each
 * Take method checks that flag first, so an unscripted call never locks the mutex. Each Take then
 * removes what it returns, so queued items are served in order, once each.
 */
#include "EmulatorScript.h"

#include <algorithm>

void TEmulatorScript::QueueResults(TTarvinMethod method, const QList<TResult> &results)
{
    QMutexLocker lock(&FLock);
    // Results append to the method's queue, so two calls queue their results one after the other.
    FResults[int(method)] += results;
    UpdateArmed();
}

void TEmulatorScript::QueueCodes(TTarvinMethod method, const QList<int> &codes)
{
    QList<TResult> results;
    // Each code gets an empty description, which Execute replaces with the code's standard text.
    for (const int code : codes)
        results.append(TResult{code, {}});
    QueueResults(method, results);
}

void TEmulatorScript::FailMethod(TTarvinMethod method, const TOleStatus &failure, int times)
{
    QMutexLocker lock(&FLock);
    // A method has one failure at a time: a new one replaces the previous one along with its
    // count.
    FMethodFailures.insert(int(method), {failure, times});
    UpdateArmed();
}

void TEmulatorScript::FailProperty(TDispId id, const TOleStatus &failure, int times)
{
    QMutexLocker lock(&FLock);
    FPropertyFailures.insert(id, {failure, times});
    UpdateArmed();
}

void TEmulatorScript::FailCreation(const QString &message)
{
    QMutexLocker lock(&FLock);
    FCreationFailure = message;
    UpdateArmed();
}

void TEmulatorScript::QueueMarkingServerAnswers(const QList<int> &codes)
{
    QMutexLocker lock(&FLock);
    FMarkingServerAnswers += codes;
    UpdateArmed();
}

void TEmulatorScript::QueueNotificationFaults(const QList<TNotificationFault> &faults)
{
    QMutexLocker lock(&FLock);
    FNotificationFaults += faults;
    UpdateArmed();
}

void TEmulatorScript::Clear()
{
    QMutexLocker lock(&FLock);
    FResults.clear();
    FMarkingServerAnswers.clear();
    FNotificationFaults.clear();
    FMethodFailures.clear();
    FPropertyFailures.clear();
    FCreationFailure.reset();
    UpdateArmed();
}

void TEmulatorScript::UpdateArmed()
{
    // Runs with FLock held, after every change, so the flag matches whatever is still scripted.
    const bool anyResult = std::any_of(FResults.cbegin(), FResults.cend(), [](const auto &queue) { return !queue.isEmpty(); });
    FArmed.store(anyResult || !FMethodFailures.isEmpty() || !FPropertyFailures.isEmpty() || FCreationFailure
                     || !FMarkingServerAnswers.isEmpty() || !FNotificationFaults.isEmpty(),
                 std::memory_order_release);
}

std::optional<TEmulatorScript::TResult> TEmulatorScript::TakeResult(TTarvinMethod method)
{
    // Fast path: with nothing scripted this costs one atomic load and no mutex. The release store
    // in UpdateArmed pairs with this acquire load.
    if (!FArmed.load(std::memory_order_acquire))
        return std::nullopt;
    QMutexLocker lock(&FLock);
    auto found = FResults.find(int(method));
    if (found == FResults.end() || found->isEmpty())
        return std::nullopt;
    const TResult result = found->takeFirst();
    UpdateArmed();
    return result;
}

std::optional<TOleStatus> TEmulatorScript::Take(QHash<int, TFailure> &failures, int key)
{
    auto found = failures.find(key);
    if (found == failures.end())
        return std::nullopt;
    const TOleStatus status = found->Status;
    // Times counts down. With 2, the first two takes return the failure and the entry is erased on
    // the second; with 0 or less the failure never runs out.
    if (found->Times > 0 && --found->Times == 0)
        failures.erase(found);
    return status;
}

std::optional<TOleStatus> TEmulatorScript::TakeMethodFailure(TTarvinMethod method)
{
    if (!FArmed.load(std::memory_order_acquire))
        return std::nullopt;
    QMutexLocker lock(&FLock);
    const auto failure = Take(FMethodFailures, int(method));
    UpdateArmed();
    return failure;
}

std::optional<TOleStatus> TEmulatorScript::TakePropertyFailure(TDispId id)
{
    if (!FArmed.load(std::memory_order_acquire))
        return std::nullopt;
    QMutexLocker lock(&FLock);
    const auto failure = Take(FPropertyFailures, id);
    UpdateArmed();
    return failure;
}

template <class T> std::optional<T> TEmulatorScript::TakeFirst(QList<T> &queue)
{
    if (!FArmed.load(std::memory_order_acquire))
        return std::nullopt;
    QMutexLocker lock(&FLock);
    if (queue.isEmpty())
        return std::nullopt;
    // The item is copied out before the lock is released, and the flag is recomputed in case this
    // item was the last thing scripted.
    const T first = queue.takeFirst();
    UpdateArmed();
    return first;
}

std::optional<int> TEmulatorScript::TakeMarkingServerAnswer()
{
    return TakeFirst(FMarkingServerAnswers);
}

std::optional<TEmulatorScript::TNotificationFault> TEmulatorScript::TakeNotificationFault()
{
    return TakeFirst(FNotificationFaults);
}

std::optional<QString> TEmulatorScript::CreationFailure() const
{
    // This read is made under the lock every time, without checking FArmed first.
    QMutexLocker lock(&FLock);
    return FCreationFailure;
}
