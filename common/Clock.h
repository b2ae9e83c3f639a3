#pragma once

#include <QDateTime>
#include <functional>

// Waiting and reading the time go through these seams, so tests neither sleep nor depend on the
// hour they run at: a test installs a function that records the wait, or gives a time of its own.
using TSleepFunction = std::function<void(int milliseconds)>;
using TTickFunction = std::function<qint64()>;
using TNowFunction = std::function<QDateTime()>;

void Sleep(int milliseconds);
// Installs a sleep function; an empty one restores the real wait.
void SetSleepFunction(TSleepFunction sleep);

// Milliseconds from an arbitrary start, never going back when the wall clock is set: for intervals only.
qint64 GetTickCount();
// Installs a tick function; an empty one restores the real tick.
void SetTickFunction(TTickFunction tick);

// The local date and time.
QDateTime Now();
// Installs a clock; an empty one restores the computer's.
void SetNowFunction(TNowFunction now);

// The computer's time zone read once for the whole run, as a register keeps the zone of its own clock:
// unless TZ names a zone, the system looks at its zone file again at every local time converted (a
// receipt converts dozens). A zone the computer changes to while the program runs is taken at its next
// start; TZ set later is followed at once. Called as the program starts, before any thread: it sets TZ.
void KeepTimeZone();
