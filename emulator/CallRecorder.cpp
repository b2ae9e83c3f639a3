/*
 * Records each read, write and call in order under one mutex, numbering each thread by when it was
 * first seen, and turns records into text lines for tests. Records copies the list under the lock,
 * so Lines formats that copy without holding it.
 */
#include "CallRecorder.h"

#include <algorithm>

void TCallRecorder::Add(TRecord record)
{
    const std::thread::id self = std::this_thread::get_id();
    QMutexLocker lock(&FLock);
    // A thread's number is its place in FThreads plus one; Clear empties both lists, so the next
    // thread seen is 1 again.
    auto found = std::find(FThreads.begin(), FThreads.end(), self);
    if (found == FThreads.end())
        found = FThreads.insert(FThreads.end(), self);
    record.Thread = int(found - FThreads.begin()) + 1;
    FRecords.push_back(std::move(record));
}

void TCallRecorder::Clear()
{
    QMutexLocker lock(&FLock);
    FRecords.clear();
    FThreads.clear();
}

std::vector<TCallRecorder::TRecord> TCallRecorder::Records() const
{
    QMutexLocker lock(&FLock);
    return FRecords;
}

QStringList TCallRecorder::Lines(TKinds kinds, bool withThreads) const
{
    QStringList lines;
    // Records added while this loop formats are not in this copy.
    for (const TRecord &record : Records())
        if (kinds.testFlag(record.Kind))
            lines << LineOf(record, withThreads);
    return lines;
}

QString TCallRecorder::LineOf(const TRecord &record, bool withThread)
{
    QString line = withThread ? QStringLiteral("t%1 ").arg(record.Thread) : QString();
    line += QStringLiteral("c%1 ").arg(record.Control);
    QString name;
    // Methods are found by slot and properties by DISPID; a DISPID the table lacks reads as
    // "[dispid N]".
    if (record.Kind == TKind::Call) {
        name = QString::fromLatin1(TarvinTable::Methods[record.Member].Name);
    } else if (const TPropertyInfo *info = TarvinTable::FindProperty(record.Member)) {
        name = QString::fromLatin1(info->Name);
    } else {
        name = QStringLiteral("[dispid %1]").arg(record.Member);
    }
    switch (record.Kind) {
    case TKind::Read: line += QStringLiteral("get ") + name; break;
    case TKind::Write: line += QStringLiteral("set ") + name + QStringLiteral(" := ") + record.Value.DebugText(); break;
    case TKind::Call:
        line += QStringLiteral("call ") + name;
        if (!record.Value.IsEmpty())
            line += QLatin1Char('(') + record.Value.DebugText() + QLatin1Char(')');
        break;
    }
    // A failure replaces the value or result, and its code pads to eight hex digits: 0x80020003
    // gives "80020003".
    if (record.Failure.Failed())
        return line + QStringLiteral(" ! %1 %2").arg(quint32(record.Failure.Code), 8, 16, QLatin1Char('0'))
                          .arg(record.Failure.Description);
    if (record.Kind == TKind::Read)
        return line + QStringLiteral(" = ") + record.Value.DebugText();
    // Only a call to a method taking no argument shows its result.
    if (record.Kind == TKind::Call && !TarvinTable::Methods[record.Member].TakesArgument)
        return line + QStringLiteral(" = ") + QString::number(record.Result);
    return line;
}
