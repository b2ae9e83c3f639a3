#include "ScreenRoom.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

QSize RoomOnScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) {
        const int border = 2 * window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        frame = QMargins(border, title + border, border, border);
    }
    return screen->availableGeometry().size().shrunkBy(frame);
}

void KeepOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen || !window->isVisible())
        return;
    window->resize(window->size().boundedTo(RoomOnScreen(window)));
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveRight(qMin(frame.right(), available.right()));
    frame.moveBottom(qMin(frame.bottom(), available.bottom()));
    window->move(qMax(frame.left(), available.left()), qMax(frame.top(), available.top()));
}
