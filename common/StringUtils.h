#pragma once

#include <QString>

// `text` padded on the left with "0" to `len` characters; a longer text keeps its first `len`.
QString AddLeadingZeros(const QString &text, int len);
