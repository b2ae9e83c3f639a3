#pragma once

#include <functional>

// Waiting goes through this seam, so tests never sleep: a test installs a function that records
// the wait and returns at once.
using TSleepFunction = std::function<void(int milliseconds)>;

void Sleep(int milliseconds);
// Installs a sleep function; an empty one restores the real wait.
void SetSleepFunction(TSleepFunction sleep);
