#include "fmuTabbedPage.h"

#include "DriverHold.h"

#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

TfmTabbedPage::TfmTabbedPage(QWidget *parent) : TPage(parent), FPageControl(new QTabWidget(this))
{
    setObjectName(QStringLiteral("fmTabbedPage"));
    setWindowTitle(QStringLiteral("TabbedPage"));
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPageControl);
    connect(FPageControl, &QTabWidget::currentChanged, this, &TfmTabbedPage::TabChanged);
}

void TfmTabbedPage::AddTabItem(TPage *page)
{
    // The sheet is made here and carries no name: it adds an empty segment to the stored names.
    auto *sheet = new QWidget;
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    page->setParent(sheet);
    layout->addWidget(page);
    page->setVisible(true);
    // Pages are shown through UpdatePage only once they are all made and initialised.
    const QSignalBlocker blocker(FPageControl);
    FPageControl->addTab(sheet, page->windowTitle());
    FShownIndex = FPageControl->currentIndex();
}

TPage *TfmTabbedPage::PageAt(int index) const
{
    QWidget *sheet = FPageControl->widget(index);
    if (!sheet)
        return nullptr;
    for (QObject *child : sheet->children())
        if (auto *page = qobject_cast<TPage *>(child))
            return page;
    return nullptr;
}

TPage *TfmTabbedPage::ActivePage() const
{
    return PageAt(FPageControl->currentIndex());
}

void TfmTabbedPage::UpdatePage()
{
    if (TPage *page = ActivePage())
        page->UpdatePage();
}

void TfmTabbedPage::UpdateObject()
{
    if (TPage *page = ActivePage())
        page->UpdateObject();
}

void TfmTabbedPage::TabChanged(int index)
{
    // The page left takes its state over before the page shown refreshes; while a page holds the
    // driver neither happens (the main window refreshes the tab shown once the driver is free).
    RunHandler(this, [&] {
        TPage *left = PageAt(FShownIndex);
        FShownIndex = index;
        if (DriverHold().Held())
            return;
        if (left)
            left->UpdateObject();
        if (TPage *shown = PageAt(index))
            shown->UpdatePage();
    });
}
