#pragma once

#include <QIcon>
#include <functional>

class QPainter;

// A small picture drawn in code rather than read from an image file (reading one loads every image
// plug-in): `size` in device-independent pixels, drawn for the screen's pixel ratio, antialiased, with
// a pen of `penWidth` in the palette's button text colour so that it shows on a light and a dark theme.
QIcon DrawnIcon(QSize size, qreal penWidth, const std::function<void(QPainter &)> &draw);
