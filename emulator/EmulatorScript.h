#pragma once

#include "OleTypes.h"
#include "TarvinTable.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <atomic>
#include <optional>

// What a test makes the emulated register answer: queued result codes per method, automation
// failures on chosen members, and failing control creation. Nothing scripted, nothing changes.
class TEmulatorScript
{
public:
    struct TResult
    {
        int Code = 0;
        QString Description;  // empty: the register's own text for the code
    };

    // The next calls of `method` answer these codes in order (a 0 runs the method as usual);
    // once the queue is empty the method answers as it would.
    void QueueResults(TTarvinMethod method, const QList<TResult> &results);
    // The same, each code with the register's own text.
    void QueueCodes(TTarvinMethod method, const QList<int> &codes);
    // Every access of the member fails with this automation status until cleared; `times` limits it.
    void FailMethod(TTarvinMethod method, const TOleStatus &failure, int times = -1);
    void FailProperty(TDispId id, const TOleStatus &failure, int times = -1);
    // Every control creation raises EOleError with this text until cleared.
    void FailCreation(const QString &message);
    // What the marking server answers the next checks of a marking code, one a check (KMServerErrorCode:
    // -1 not asked, 0 an answer, 32 an answer the storage refused, 255 none in time); unscripted, 0.
    void QueueMarkingServerAnswers(const QList<int> &codes);
    // How the next reads of notification blocks go wrong, one fault a read: the check sum in the
    // notification's bytes spoilt, the first block starting past the notification's start, a block
    // with no data, a block carrying bytes past the notification's end.
    enum class TNotificationFault { BadCheckSum, NonZeroFirstOffset, EmptyBlock, OverlongBlock };
    void QueueNotificationFaults(const QList<TNotificationFault> &faults);
    void Clear();

    std::optional<TResult> TakeResult(TTarvinMethod method);
    std::optional<TOleStatus> TakeMethodFailure(TTarvinMethod method);
    std::optional<TOleStatus> TakePropertyFailure(TDispId id);
    std::optional<QString> CreationFailure() const;
    std::optional<int> TakeMarkingServerAnswer();
    std::optional<TNotificationFault> TakeNotificationFault();

private:
    struct TFailure
    {
        TOleStatus Status;
        int Times = -1;
    };
    static std::optional<TOleStatus> Take(QHash<int, TFailure> &failures, int key);
    template <class T> std::optional<T> TakeFirst(QList<T> &queue);

    void UpdateArmed();

    // Set while anything is scripted, so an unscripted access takes no lock.
    std::atomic<bool> FArmed{false};
    mutable QMutex FLock;
    QHash<int, QList<TResult>> FResults;
    QHash<int, TFailure> FMethodFailures;
    QHash<int, TFailure> FPropertyFailures;
    std::optional<QString> FCreationFailure;
    QList<int> FMarkingServerAnswers;
    QList<TNotificationFault> FNotificationFaults;
};
