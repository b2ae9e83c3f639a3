#pragma once

#include <QtGlobal>
#include <limits>

// When a register writes its state after a change: the first change after a quiet spell at once,
// the later ones within the interval folded into one write at its end, so a run of receipts costs a
// few writes a second rather than a write (two disk syncs) per command. Ticks are GetTickCount's.
// Called with the register's lock held.
class TSavePacer
{
public:
    // A crash, or a process killed, loses the changes made since the last write: at most this long.
    static constexpr qint64 IntervalMs = 200;

    // A change made at `tick`; true when it is to be written now.
    bool Change(qint64 tick);
    // A change not written yet.
    bool Pending() const { return FPending; }
    // The tick the deferred write is due at.
    qint64 Due() const { return FLastWrite + IntervalMs; }
    // A write made at `tick`: a failed one is tried again by the next change past the interval.
    void Written(qint64 tick, bool succeeded);

    // Whether the deferred write is to be asked for now: true once until DeferredDone.
    bool TakeDeferred();
    // The deferred write ran (or found nothing to write): the next change asks for another.
    void DeferredDone() { FDeferred = false; }

private:
    qint64 FLastWrite = std::numeric_limits<qint64>::min() / 2;
    bool FPending = false;
    bool FDeferred = false;
};
