#pragma once

#include "ThreadString.h"

#include <QDateTime>
#include <atomic>

// Progress, stop request and result of one background task: the worker writes it, the page's timer
// reads it on the main thread. Numbers and flags are atomic, texts locked.
class TTaskState
{
public:
    QString Text() const { return FText.Value(); }
    void SetText(const QString &value) { FText.SetValue(value); }
    bool ReplaceText(const QString &expected, const QString &value) { return FText.Replace(expected, value); }
    QString FailedInfo() const { return FFailedInfo.Value(); }
    void SetFailedInfo(const QString &value) { FFailedInfo.SetValue(value); }
    QString SuccessText() const { return FSuccessText.Value(); }
    void SetSuccessText(const QString &value) { FSuccessText.SetValue(value); }

    bool Completed() const { return FCompleted; }
    bool Succeeded() const { return FSucceeded; }
    bool IsRunning() const { return FIsRunning; }
    bool UserCancelled() const { return FUserCancelled; }
    bool StopFlag() const { return FStopFlag; }
    int ItemNumber() const { return FItemNumber; }
    int ItemCount() const { return FItemCount; }
    int ErrorCount() const { return FErrorCount; }
    int DataSpeed() const { return FDataSpeed; }
    quint32 TickCount() const { return FTickCount; }
    QDateTime StartTime() const { return QDateTime::fromMSecsSinceEpoch(FStartTime); }

    int Percents() const;
    quint32 TimeElapsed() const;
    // Milliseconds still to go at the pace so far; 0 when it cannot be told.
    quint32 TimeRemain() const;

    // A new run of `itemCount` steps. A stop already requested for this run stays requested: the
    // run's owner clears it before the worker starts (Reset).
    void Start(int itemCount);
    void Stop(const QString &text, bool succeeded);
    void Success();
    void Fail(const QString &errorText);
    void UserCancel();
    // The silent abort once a stop has been requested or the task has ended.
    void CheckStopFlag() const;
    void Reset() { FStopFlag = false; }

    void StepProgress(int count) { FItemNumber += count; }
    void UpdateItemNumber(int itemNumber) { FItemNumber = itemNumber; }
    void IncErrorCount(int count) { FErrorCount += count; }
    void UpdateErrorCount(int errorCount) { FErrorCount = errorCount; }
    void UpdateDataSize(int dataSize);
    void UpdateTickCount(quint32 value) { FTickCount = value; }

    // The system's millisecond tick, wrapping as a 32-bit count.
    static quint32 CurrentTickCount();

private:
    TThreadString FText;
    TThreadString FFailedInfo;
    TThreadString FSuccessText;
    std::atomic<int> FDataSize{0};
    std::atomic<bool> FStopFlag{false};
    std::atomic<bool> FCompleted{false};
    std::atomic<int> FItemNumber{0};
    std::atomic<int> FItemCount{0};
    std::atomic<qint64> FStartTime{0};
    std::atomic<bool> FSucceeded{false};
    std::atomic<int> FDataSpeed{0};
    std::atomic<quint32> FTickCount{0};
    std::atomic<bool> FIsRunning{false};
    std::atomic<int> FErrorCount{0};
    std::atomic<bool> FUserCancelled{false};
};
