#pragma once

class TEmulatedRegister;

// Which version of the fiscal documents' format a register makes its documents in, as tag 1209 codes
// it: 2 is 1.05, 3 is 1.1, 4 is 1.2.
namespace DocumentFormat {

inline constexpr int V105 = 2;
inline constexpr int V11 = 3;
inline constexpr int V12 = 4;

// The version its settings choose for the next registration: field 29 of table 10 on a model of the
// newer table layout, else field 17 of table 17; no older than 1.05, no newer than its firmware makes.
int Chosen(TEmulatedRegister &device);
// The version its documents follow: the one it was registered with; before that (or for a state kept
// before the version was), the one chosen.
int Current(TEmulatedRegister &device);

} // namespace DocumentFormat
