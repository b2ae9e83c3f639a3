/*
 * Lays text out for a fixed-width slip: AddPair either spreads a pair across the width through
 * AddStr or uses AddPair2's label column.
 */
#include "Slip.h"

void TSlip::AddStr(const QString &text, bool centered)
{
    if (centered) {
        // Padding goes on the left only: width 10 and a text of 4 give 3 blanks, and a longer text
        // gets none.
        FLines << QString(qMax(0, (FWidth - int(text.size())) / 2), QLatin1Char(' ')) + text;
        return;
    }
    // A width below 1 would never get through the text.
    const int width = qMax(1, FWidth);
    for (qsizetype pos = 0; pos < text.size(); pos += width)
        FLines << text.mid(pos, width);
}

void TSlip::AddPair(const QString &label, const QString &value)
{
    if (!FRightAligned) {
        AddPair2(label, value);
        return;
    }
    // There is always at least one blank, so an overlong pair is then cut into width-sized lines.
    const int blanks = qMax(1, FWidth - int(label.size()) - int(value.size()));
    AddStr(label + QString(blanks, QLatin1Char(' ')) + value);
}

void TSlip::AddPair2(const QString &label, const QString &value)
{
    FLines << label + QString(qMax(0, FWidth2 - int(label.size())), QLatin1Char(' ')) + QStringLiteral(": ") + value;
}
