#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame the window system puts around a top-level window. Before the window is shown its frame is
// not known yet (on X11 not until the window manager has taken the shown window): a title bar and
// borders of the style's size stand in for it.
QMargins FrameMargins(const QWidget *window);

// The most a top-level window's own area may take on its screen: the screen's available area less the
// window's frame.
QSize RoomOnScreen(const QWidget *window);

// The size of a window whose content of `wanted` size scrolls in it, for `room`: the content's size, a
// scroll bar's breadth more across the way the content is too large for the room, and no larger than
// the room.
QSize ScrolledSize(QSize wanted, const QSize &room, int scrollBarExtent);

// Brings a shown window whose frame reaches past its screen's available area back onto it: no larger
// than the room there, moved inside it.
void KeepOnScreen(QWidget *window);

// Where a window stands, as a program keeps it between runs: the top left corner of its frame and the
// size of its own area. A top-level window's position is its frame's (QWidget::pos, move before it is
// shown), its size its own area's.
struct TWindowPlace
{
    QPoint FrameTopLeft;
    QSize Size;
};

// The place of a window whose own area is `normal` (its geometry when neither maximized nor full
// screen) inside `frame`.
TWindowPlace PlaceOfWindow(const QRect &normal, const QMargins &frame);

// A kept place on a screen whose available area is `available`: no larger than the room there with the
// frame around it, and the whole frame, title bar first, inside the area.
TWindowPlace PlaceOnScreen(const TWindowPlace &place, const QMargins &frame, const QRect &available);
