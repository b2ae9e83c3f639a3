/*
 * Records unwritten changes and whether a deferred write is outstanding, keeping successive state
 * writes IntervalMs apart.
 */
#include "SavePacer.h"

bool TSavePacer::Change(qint64 tick)
{
    FPending = true;
    return tick >= Due();
}

void TSavePacer::Written(qint64 tick, bool succeeded)
{
    FLastWrite = tick;
    FPending = FPending && !succeeded;
}

bool TSavePacer::TakeDeferred()
{
    if (FDeferred)
        return false;
    FDeferred = true;
    return true;
}
