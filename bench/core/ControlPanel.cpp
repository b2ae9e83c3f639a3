#include "ControlPanel.h"

#include <QGridLayout>
#include <QVBoxLayout>

TControlPanel::TControlPanel(QWidget *parent) : QWidget(parent)
{
    // The panel keeps its width; the memo beside it takes what the window gains.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    FGrid = new QGridLayout;
    FGrid->setContentsMargins(0, 0, 0, 0);
    // A panel that grows with its page (TPageLayout::WidenPanel) gives the room to its fields, not its captions.
    FGrid->setColumnStretch(1, 1);
    column->addLayout(FGrid);
    column->addStretch();
}
