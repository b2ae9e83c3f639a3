#pragma once

#include "untPages.h"

#include <functional>

class QTabWidget;

// The page of one group: its pages on tabs, each tab sheet holding exactly one page. The tab widget and
// its tabs are made when the group is first shown or asked about; a tab's page the first time the tab is
// shown or the page is asked for.
class TfmTabbedPage : public TPage
{
    Q_OBJECT

public:
    explicit TfmTabbedPage(QWidget *parent = nullptr);
    ~TfmTabbedPage() override;

    // A new tab captioned as the row says, for the page of that row.
    void AddTabItem(const TPageEntry &entry);
    // How the group has a tab's page made: through the page list that holds it (the main window's),
    // so the list knows it. Without one the group makes its pages itself.
    void SetPageSource(std::function<TPage *(int index)> source) { FPageSource = std::move(source); }
    // Makes the page of a tab into the tab's sheet.
    TPage *MakePage(int index);

    QTabWidget *PageControl() const { return Tabs(); }
    // The page on a tab, made first when it is not yet; nullptr for no tab.
    TPage *Page(int index);
    // The page on a tab, or nullptr while it is not made.
    TPage *PageAt(int index) const;
    // The page on the active tab, or nullptr while it is not made.
    TPage *ActivePage() const;
    // Chooses the tab the group shows, before it is shown: nothing is made or refreshed now. An index
    // past the tabs, or below 0, leaves the tab as it is.
    void PresetTab(int index);

    // Holds the active tab's sheet to its page's least size, or lets it go: while held, the window
    // measures what showing that page whole needs (the sheet otherwise scrolls the page).
    void HoldActivePageWhole(bool hold);

    void UpdatePage() override;
    void UpdateObject() override;

protected:
    // A tab is never seen empty: its page is made as it shows, also while the pages are not refreshed.
    void showEvent(QShowEvent *event) override;

private:
    // The tab widget with a tab for every entry, made on the first call.
    QTabWidget *Tabs() const;
    void TabChanged(int index);

    mutable QTabWidget *FPageControl = nullptr;
    QList<TPageEntry> FEntries;
    std::function<TPage *(int)> FPageSource;
    mutable int FShownIndex = -1;
};
