#pragma once

#include <QString>

// The payment processing's status of a payment, 1 to 9; "Неизвестный" for any other.
QString StatusCodeToStr(int status);
// The text after (width - length) div 2 blanks; a text as wide as the line or wider, unchanged.
QString GetCenterAlignedString(const QString &text, int width);
