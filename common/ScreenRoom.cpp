/*
 * Fits top-level windows to their screen's available area. FrameMargins gives the window's frame,
 * the real one or one estimated from the style, and RoomOnScreen takes it off the available area.
 * KeepOnScreen and ScrolledSize bound sizes by that room. PlaceOfWindow and PlaceOnScreen work on
 * a kept place without any widget: they turn a client rectangle into a frame corner, then push
 * that corner back inside an area.
 */
#include "ScreenRoom.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

QMargins FrameMargins(const QWidget *window)
{
    // A window not yet created has no handle, and null margins mean the frame is not known yet.
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (!frame.isNull())
        return frame;
    // Twice the style's frame width on each side and a title bar above; a frame width of 1 and a
    // title of 20 give margins 2, 22, 2, 2.
    const int border = 2 * window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QMargins(border, title + border, border, border);
}

QSize RoomOnScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size().shrunkBy(FrameMargins(window));
}

// Wanted 500x300, room 400x600, bar 16: too wide, so the height grows to 316, which still fits, so
// the width stays; the result is bounded to 400x316.
QSize ScrolledSize(QSize wanted, const QSize &room, int scrollBarExtent)
{
    // A bar along the bottom may make the content too tall too.
    if (wanted.width() > room.width())
        wanted.rheight() += scrollBarExtent;
    if (wanted.height() > room.height())
        wanted.rwidth() += scrollBarExtent;
    return wanted.boundedTo(room);
}

void KeepOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen || !window->isVisible())
        return;
    window->resize(window->size().boundedTo(RoomOnScreen(window)));
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // The window was already shrunk to the room, so these moves only shift it; the left and top
    // are clamped last so the title bar stays reachable.
    frame.moveRight(qMin(frame.right(), available.right()));
    frame.moveBottom(qMin(frame.bottom(), available.bottom()));
    window->move(qMax(frame.left(), available.left()), qMax(frame.top(), available.top()));
}

TWindowPlace PlaceOfWindow(const QRect &normal, const QMargins &frame)
{
    return {normal.topLeft() - QPoint(frame.left(), frame.top()), normal.size()};
}

TWindowPlace PlaceOnScreen(const TWindowPlace &place, const QMargins &frame, const QRect &available)
{
    // expandedTo keeps the size from going negative when the frame alone is larger than the
    // available area.
    const QSize size = place.Size.boundedTo(available.size().shrunkBy(frame)).expandedTo(QSize(0, 0));
    QRect whole(place.FrameTopLeft, size.grownBy(frame));
    // Right and bottom first, then left and top: if the frame is still wider or taller than the
    // area, its top-left corner, the title bar, is the part kept inside.
    whole.moveRight(qMin(whole.right(), available.right()));
    whole.moveBottom(qMin(whole.bottom(), available.bottom()));
    whole.moveLeft(qMax(whole.left(), available.left()));
    whole.moveTop(qMax(whole.top(), available.top()));
    return {whole.topLeft(), size};
}
