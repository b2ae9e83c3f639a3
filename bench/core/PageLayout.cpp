#include "PageLayout.h"

#include "ControlPanel.h"
#include "ResultMemo.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>

namespace {

// A page's edge is the tab sheet's: a narrow margin leaves the memo and the buttons their width.
constexpr int PageMargin = 4;

TControlPanel *NewPanel(QWidget *page)
{
    auto *panel = new TControlPanel(page);
    panel->setObjectName(QStringLiteral("pnlButtons"));
    return panel;
}

} // namespace

TPageLayout::TPageLayout(QWidget *page)
    : FPage(page), FLayout(new QHBoxLayout(page)), FPanelWidget(NewPanel(page)),
      FPanel(FPanelWidget, FPanelWidget->Grid())
{
    FLayout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    FLayout->addWidget(FPanelWidget);
    // A page without a memo keeps its panel at the left; a memo takes every width there is.
    FLayout->addStretch();
}

QPlainTextEdit *TPageLayout::AddMemo(const char *name)
{
    QPlainTextEdit *memo = CreateResultMemo(FPage, QLatin1String(name));
    FLayout->insertWidget(0, memo, 1);
    return memo;
}

void TPageLayout::WidenPanel(int stretch)
{
    FPanelWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    FLayout->setStretchFactor(FPanelWidget, stretch);
}

void TPageLayout::AddWide(QWidget *widget)
{
    widget->setParent(FPage);
    FLayout->insertWidget(0, widget, 1);
}
