#pragma once

#include <QSize>

class QWidget;

// The most a top-level window's own area may take on its screen: the screen's available area less the
// frame the window system puts around it. Before the window is shown its frame is not known yet: a
// title bar and borders of the style's size stand in for it.
QSize RoomOnScreen(const QWidget *window);

// Brings a shown window whose frame reaches past its screen's available area back onto it: no larger
// than the room there, moved inside it.
void KeepOnScreen(QWidget *window);
