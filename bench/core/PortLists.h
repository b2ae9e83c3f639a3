#pragma once

#include <span>

class QComboBox;

// The lists of a serial link's settings, as the connection pages show them.

// The bit rates by the driver's BaudRate index, "2400" to "921600".
std::span<const char *const> BaudRateTexts();
// Replaces the list's items by "COM1" to "COM256", each carrying its port number; the item index + 1
// is the driver's ComNumber.
void FillComNumbers(QComboBox *combo);
