#include "fmuTabbedPage.h"

#include "DriverHold.h"

#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

TfmTabbedPage::TfmTabbedPage(QWidget *parent) : TPage(parent)
{
    setObjectName(QStringLiteral("fmTabbedPage"));
    setWindowTitle(QStringLiteral("TabbedPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TfmTabbedPage::~TfmTabbedPage()
{
    // The sheets go with the tab widget: no page is made or told anything on the way.
    if (FPageControl)
        disconnect(FPageControl, nullptr, this, nullptr);
}

void TfmTabbedPage::AddTabItem(const TPageEntry &entry)
{
    FEntries.append(entry);
}

QTabWidget *TfmTabbedPage::Tabs() const
{
    // A tab widget and its tab bar cost: a group's are made when it is first shown or asked about.
    if (!FPageControl) {
        FPageControl = new QTabWidget(const_cast<TfmTabbedPage *>(this));
        FPageControl->setObjectName(QStringLiteral("PageControl"));
        layout()->addWidget(FPageControl);
        connect(FPageControl, &QTabWidget::currentChanged, this, &TfmTabbedPage::TabChanged);
        // Made as the group shows: shown with it now, not by the layout's later call.
        if (isVisible())
            FPageControl->show();
    }
    if (FPageControl->count() < FEntries.size()) {
        // Pages are shown through UpdatePage only once the window has loaded its settings.
        const QSignalBlocker blocker(FPageControl);
        for (qsizetype index = FPageControl->count(); index < FEntries.size(); ++index) {
            // The sheet carries no name: it adds an empty segment to the stored names.
            auto *sheet = new QWidget;
            auto *layout = new QVBoxLayout(sheet);
            layout->setContentsMargins(0, 0, 0, 0);
            FPageControl->addTab(sheet, QString::fromUtf8(FEntries.at(index).Caption));
        }
        if (FShownIndex < 0)
            FShownIndex = FPageControl->currentIndex();
    }
    return FPageControl;
}

TPage *TfmTabbedPage::MakePage(int index)
{
    // A page wider or taller than the page area scrolls in it: the window is never held to the
    // largest page. The scroll area, unnamed, adds nothing to the stored names.
    QWidget *sheet = Tabs()->widget(index);
    auto *scroller = new QScrollArea(sheet);
    scroller->setFrameShape(QFrame::NoFrame);
    // It shows no focus: Tab goes past it to the page's first control.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    sheet->layout()->addWidget(scroller);
    TPage *page = CreatePage(FEntries.at(index), scroller);
    scroller->setWidget(page);
    return page;
}

TPage *TfmTabbedPage::Page(int index)
{
    if (index < 0 || index >= Tabs()->count())
        return nullptr;
    if (TPage *page = PageAt(index))
        return page;
    return FPageSource ? FPageSource(index) : MakePage(index);
}

TPage *TfmTabbedPage::PageAt(int index) const
{
    const QWidget *sheet = Tabs()->widget(index);
    const auto *scroller = sheet ? sheet->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return scroller ? qobject_cast<TPage *>(scroller->widget()) : nullptr;
}

TPage *TfmTabbedPage::ActivePage() const
{
    return PageAt(Tabs()->currentIndex());
}

void TfmTabbedPage::PresetTab(int index)
{
    if (index < 0 || index >= Tabs()->count())
        return;
    const QSignalBlocker blocker(FPageControl);
    FPageControl->setCurrentIndex(index);
    FShownIndex = index;
}

void TfmTabbedPage::HoldActivePageWhole(bool hold)
{
    TPage *page = ActivePage();
    if (!page)
        return;
    QWidget *scroller = page->parentWidget()->parentWidget();
    scroller->setMinimumSize(hold ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QSize(0, 0));
    // Every layout on the way up to the window measures again.
    for (QWidget *inner = scroller; inner && !inner->isWindow(); inner = inner->parentWidget())
        inner->updateGeometry();
}

void TfmTabbedPage::UpdatePage()
{
    if (TPage *page = Page(Tabs()->currentIndex()))
        page->UpdatePage();
}

void TfmTabbedPage::UpdateObject()
{
    if (TPage *page = ActivePage())
        page->UpdateObject();
}

void TfmTabbedPage::showEvent(QShowEvent *event)
{
    TPage::showEvent(event);
    RunHandler(this, [&] { Page(Tabs()->currentIndex()); });
}

void TfmTabbedPage::TabChanged(int index)
{
    // The page left takes its state over before the page shown refreshes; while a page holds the
    // driver neither happens (the main window refreshes the tab shown once the driver is free), but
    // the page shown is made all the same.
    RunHandler(this, [&] {
        TPage *left = PageAt(FShownIndex);
        FShownIndex = index;
        if (DriverHold().Held()) {
            Page(index);
            return;
        }
        if (left)
            left->UpdateObject();
        if (TPage *shown = Page(index))
            shown->UpdatePage();
    });
}
