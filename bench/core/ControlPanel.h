#pragma once

#include <QWidget>

class QGridLayout;
class QScrollBar;

// The part of a page that holds its fields and buttons. It asks for the width its content needs
// (it never scrolls sideways) and scrolls up and down when the page is lower than its content, so a
// long list of buttons stays reachable in a small window. Its scroll bar is made only when one is
// needed: most pages never need it, and every page is made at start-up.
class TControlPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TControlPanel(QWidget *parent = nullptr);

    // The rows of the panel's content; the builders of PageControls.h fill it.
    QGridLayout *Grid() const { return FGrid; }
    QWidget *Content() const { return FContent; }
    // The bar, or nullptr while the content has fitted.
    QScrollBar *ScrollBar() const { return FBar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    // Tab into a control out of sight brings it into sight.
    bool focusNextPrevChild(bool next) override;

private:
    int BarWidth() const;
    void Relayout();
    void Scrolled(int value);

    QWidget *FContent;
    QGridLayout *FGrid;
    QScrollBar *FBar = nullptr;
};
