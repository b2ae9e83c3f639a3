#pragma once

// The correction types (tag 1173) as the correction pages offer them: an item's position is its
// code. The first text ends in a blank and begins with a Latin "C", as the register's users know it.
inline constexpr const char *CorrectionTypes[] = {"0. Cамостоятельно ", "1. По предписанию"};
