#pragma once

#include <limits>

// What the pages "Тестовый чек" and "Тестовые чеки" share.

// ECRMode while a receipt is open: a run cancels it before its own.
inline constexpr int ReceiptOpenMode = 8;
// The counts of sales, lines, receipts and shifts: no limit of the pages' own.
inline constexpr int MaxTestCount = std::numeric_limits<int>::max();
