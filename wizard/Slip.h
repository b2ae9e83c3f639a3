#pragma once

#include <QStringList>

// A fixed-width block of text lines: centred lines, text cut to the width, label-value pairs.
class TSlip
{
public:
    explicit TSlip(int width) : FWidth(width) {}

    const QStringList &Lines() const { return FLines; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    // Width of the label column of AddPair2.
    int Width2() const { return FWidth2; }
    void SetWidth2(int value) { FWidth2 = value; }
    // AddPair puts the value at the right edge.
    bool RightAligned() const { return FRightAligned; }
    void SetRightAligned(bool value) { FRightAligned = value; }

    void Clear() { FLines.clear(); }
    // Centred: one line, never cut. Otherwise pieces of the width; an empty text adds no line.
    void AddStr(const QString &text, bool centered = false);
    void AddPair(const QString &label, const QString &value);
    // The label padded to Width2, ": " and the value, as one line whatever its length.
    void AddPair2(const QString &label, const QString &value);

private:
    QStringList FLines;
    int FWidth;
    int FWidth2 = 0;
    bool FRightAligned = false;
};
