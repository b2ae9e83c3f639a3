#pragma once

#include <functional>

// A register still busy with what it was given before answers 80. The call is tried again, a short
// pause apart, for a few seconds at most: a register that stays busy ends the operation with its last
// answer (the caller's Check) instead of freezing the bench.
int RepeatWhileBusy(const std::function<int()> &call);
