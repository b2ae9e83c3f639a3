#pragma once

// The driver's bit-rate index 0 to 9 as bits per second (2400 to 921600); 4800 for any other index.
int IntToBaudRate(int index);

inline constexpr int BaudRateCount = 10;
