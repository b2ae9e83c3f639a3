#include "ControlPanel.h"

#include <QApplication>
#include <QGridLayout>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int WheelStep = 20;

} // namespace

TControlPanel::TControlPanel(QWidget *parent) : QWidget(parent)
{
    // The panel keeps its width; the memo beside it takes what the window gains.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // The content has no name: it adds nothing to the stored names of the controls inside it.
    FContent = new QWidget(this);
    auto *column = new QVBoxLayout(FContent);
    column->setContentsMargins(0, 0, 0, 0);
    FGrid = new QGridLayout;
    FGrid->setContentsMargins(0, 0, 0, 0);
    // A panel that grows with its page (TPageLayout::WidenPanel) gives the room to its fields, not its captions.
    FGrid->setColumnStretch(1, 1);
    column->addLayout(FGrid);
    column->addStretch();
}

int TControlPanel::BarWidth() const
{
    // Room for the bar is kept always, so the content never has to squeeze when it appears.
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

QSize TControlPanel::sizeHint() const
{
    const QSize content = FContent->sizeHint();
    return {content.width() + BarWidth(), content.height()};
}

QSize TControlPanel::minimumSizeHint() const
{
    return {FContent->minimumSizeHint().width() + BarWidth(), 0};
}

void TControlPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

bool TControlPanel::event(QEvent *event)
{
    // The content's rows changed (a control shown, hidden or added): its height may have too.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        Relayout();
    }
    return QWidget::event(event);
}

void TControlPanel::Relayout()
{
    const int width = qMax(0, this->width() - BarWidth());
    QLayout *layout = FContent->layout();
    layout->activate();
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalMinimumSize().height();
    const int overflow = needed - height();
    if (overflow > 0 && !FBar) {
        FBar = new QScrollBar(Qt::Vertical, this);
        FBar->setSingleStep(WheelStep);
        connect(FBar, &QScrollBar::valueChanged, this, &TControlPanel::Scrolled);
    }
    if (FBar) {
        FBar->setRange(0, qMax(0, overflow));
        FBar->setPageStep(height());
        FBar->setGeometry(this->width() - BarWidth(), 0, BarWidth(), height());
        FBar->setVisible(overflow > 0);
    }
    FContent->setGeometry(0, FBar ? -FBar->value() : 0, width, qMax(needed, height()));
}

void TControlPanel::Scrolled(int value)
{
    FContent->move(0, -value);
}

void TControlPanel::wheelEvent(QWheelEvent *event)
{
    if (FBar && FBar->isVisible())
        QApplication::sendEvent(FBar, event);
    else
        QWidget::wheelEvent(event);
}

bool TControlPanel::focusNextPrevChild(bool next)
{
    if (!QWidget::focusNextPrevChild(next))
        return false;
    QWidget *focused = QApplication::focusWidget();
    if (FBar && FBar->isVisible() && focused && FContent->isAncestorOf(focused)) {
        const QRect shown(0, FBar->value(), width(), height());
        const QRect control(focused->mapTo(FContent, QPoint(0, 0)), focused->size());
        if (control.top() < shown.top())
            FBar->setValue(control.top());
        else if (control.bottom() > shown.bottom())
            FBar->setValue(control.bottom() - height() + 1);
    }
    return true;
}
