#pragma once

#include "untPages.h"

class QTabWidget;

// The page of one group: its pages on tabs, each tab sheet holding exactly one page.
class TfmTabbedPage : public TPage
{
    Q_OBJECT

public:
    explicit TfmTabbedPage(QWidget *parent = nullptr);

    // Puts the page on a new tab captioned with the page's own caption.
    void AddTabItem(TPage *page);

    QTabWidget *PageControl() const { return FPageControl; }
    // The page on the active tab, or nullptr.
    TPage *ActivePage() const;

    void UpdatePage() override;
    void UpdateObject() override;

private:
    void TabChanged(int index);
    TPage *PageAt(int index) const;

    QTabWidget *FPageControl;
    int FShownIndex = -1;
};
