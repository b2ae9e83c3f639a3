#pragma once

#include <QColor>
#include <QLabel>

// A page's state text in its colour: black when all is well, red when the user must act, green for a match.
inline void SetLabelColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
