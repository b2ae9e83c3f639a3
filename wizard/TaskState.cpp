/*
 * Holds a background task's progress in atomics and locked strings, so the worker can update it
 * while the page polls. Start begins a run. Success, Fail and UserCancel all end it through Stop,
 * which also sets the stop flag, and Fail and UserCancel then replace the failure text. Times are
 * measured from the tick count that Start records.
 */
#include "TaskState.h"

#include "Exceptions.h"

#include <QDeadlineTimer>

namespace {

// The silent abort of a task that was told to stop; the task shows its message itself.
class ETaskCancelled : public EAbort
{
public:
    ETaskCancelled() { Message = QStringLiteral("Операция отменена"); }
};

} // namespace

quint32 TTaskState::CurrentTickCount()
{
    // The value is truncated to 32 bits, so the unsigned subtraction in TimeElapsed stays right
    // across a wrap.
    return quint32(QDeadlineTimer::current().deadline());
}

int TTaskState::Percents() const
{
    const int count = FItemCount;
    // The item number is widened before multiplying, so a large item number times 100 cannot
    // overflow int.
    return count <= 0 ? 0 : int(qint64(FItemNumber) * 100 / count);
}

quint32 TTaskState::TimeElapsed() const
{
    return CurrentTickCount() - FTickCount;
}

quint32 TTaskState::TimeRemain() const
{
    const int count = FItemCount;
    if (!FIsRunning || count <= 0)
        return 0;
    const double percents = double(FItemNumber) * 100 / count;
    if (percents <= 0)
        return 0;
    const quint32 elapsed = TimeElapsed();
    // Elapsed time is scaled up to the whole run, then what has passed is taken off: 25% done
    // after 3000 ms gives 12000 - 3000 = 9000.
    return quint32(qint64(double(elapsed) * 100 / percents) - elapsed);
}

void TTaskState::Start(int itemCount)
{
    FDataSize = 0;
    FDataSpeed = 0;
    FStartTime = QDateTime::currentMSecsSinceEpoch();
    FCompleted = false;
    FSucceeded = false;
    FTickCount = CurrentTickCount();
    FIsRunning = true;
    FItemNumber = 0;
    FErrorCount = 0;
    FItemCount = itemCount;
    FUserCancelled = false;
    FFailedInfo.SetValue(QString());
}

void TTaskState::Stop(const QString &text, bool succeeded)
{
    SetText(text);
    FStopFlag = true;
    FCompleted = true;
    FSucceeded = succeeded;
    FIsRunning = false;
    if (!succeeded)
        SetFailedInfo(text);
}

void TTaskState::Success()
{
    Stop(SuccessText(), true);
}

void TTaskState::Fail(const QString &errorText)
{
    Stop(QStringLiteral("Ошибка"), false);
    SetFailedInfo(errorText);
}

void TTaskState::UserCancel()
{
    Stop(QStringLiteral("Операция отменена"), false);
    FUserCancelled = true;
    SetFailedInfo(QStringLiteral("Операция отменена пользователем"));
}

void TTaskState::CheckStopFlag() const
{
    if (FStopFlag)
        throw ETaskCancelled();
}

void TTaskState::UpdateDataSize(int dataSize)
{
    FDataSize += dataSize;
    const quint32 seconds = TimeElapsed() / 1000;
    if (seconds >= 1)
        FDataSpeed = int(FDataSize / qint64(seconds));
}
