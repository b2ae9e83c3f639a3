#pragma once

#include <QWidget>

class QGridLayout;

// The part of a page that holds its fields and buttons. It asks for the width its content needs and
// the height that width takes: a page lower than its panel scrolls as a whole in its tab's scroll area
// (TfmTabbedPage), one scroll bar for the page area, never one of the panel's own.
class TControlPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TControlPanel(QWidget *parent = nullptr);

    // The rows of the panel; the builders of PageControls.h fill it.
    QGridLayout *Grid() const { return FGrid; }

private:
    QGridLayout *FGrid;
};
