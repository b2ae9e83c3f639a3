#pragma once

#include "OleTypes.h"
#include "TarvinTable.h"

#include <QFlags>
#include <QMutex>
#include <QStringList>
#include <atomic>
#include <thread>
#include <vector>

// Every property read and write and every method call on the emulated controls, in the order
// they happened, for tests to assert on.
class TCallRecorder
{
public:
    enum class TKind { Read = 0x1, Write = 0x2, Call = 0x4 };
    Q_DECLARE_FLAGS(TKinds, TKind)

    struct TRecord
    {
        int Control = 0;     // 1 for the first control created since the last reset, and so on
        int Thread = 0;      // 1 for the first thread seen since the last clear, and so on
        TKind Kind = TKind::Call;
        int Member = 0;      // the DISPID of a property, the slot of a method
        OleVariant Value;    // the value read or written, a method's argument
        int Result = 0;      // a method's result code
        TOleStatus Failure;  // a failed automation call
    };

    void SetEnabled(bool enabled) { FEnabled.store(enabled, std::memory_order_relaxed); }
    bool Enabled() const { return FEnabled.load(std::memory_order_relaxed); }

    // Inline so that with recording off an access pays one load, not a call.
    void RecordRead(int control, TDispId id, const OleVariant &value, const TOleStatus &failure = {})
    {
        if (Enabled())
            Add({control, 0, TKind::Read, id, value, 0, failure});
    }
    void RecordWrite(int control, TDispId id, const OleVariant &value, const TOleStatus &failure = {})
    {
        if (Enabled())
            Add({control, 0, TKind::Write, id, value, 0, failure});
    }
    void RecordCall(int control, TTarvinMethod method, int result, const TOleStatus &failure = {},
                    const OleVariant &argument = {})
    {
        if (Enabled())
            Add({control, 0, TKind::Call, int(method), argument, result, failure});
    }

    void Clear();
    std::vector<TRecord> Records() const;

    // One line a record with member names: "c1 set Password := 30", "c1 get ResultCode = 0",
    // "c1 call FNGetStatus = 0", "c1 call Beep ! 80020003 text"; with threads "t2 c1 ...".
    QStringList Lines(TKinds kinds = TKinds(TKind::Read) | TKind::Write | TKind::Call, bool withThreads = false) const;
    static QString LineOf(const TRecord &record, bool withThread = false);

private:
    void Add(TRecord record);

    std::atomic<bool> FEnabled{true};
    mutable QMutex FLock;
    std::vector<TRecord> FRecords;
    std::vector<std::thread::id> FThreads;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TCallRecorder::TKinds)
