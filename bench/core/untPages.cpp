#include "untPages.h"

#include "FocusInView.h"
#include "PageControls.h"
#include "PageNotifier.h"
#include "bench/core/untDriver.h"

#include <QPushButton>

TPage::TPage(QWidget *parent) : QWidget(parent), TBaseForm(this) {}

TPage::~TPage()
{
    SetOwner(nullptr);
}

void TPage::EnableButtons(bool value)
{
    PageNotifier().DoChange(value ? TChangeType::ctStop : TChangeType::ctStart);
    ForEachButton(this, [&](QPushButton *button) {
        if (!value && button->hasFocus()) {
            FButton = button;
            // Disabled with the focus, it would pass the focus down the buttons being disabled, and
            // the button panel would scroll after it.
            button->clearFocus();
        }
        // A loop switches its stop button on itself, and off again when it ends.
        if (!value || !IsLoopStopButton(button))
            button->setEnabled(value);
    });
    // A button of a page the user left while the operation ran cannot take the focus; one the user
    // scrolled away from meanwhile comes back into view with it.
    if (value && FButton && FButton->isVisible())
        FocusInView(FButton);
}

void TPage::Check(int resultCode)
{
    TDriver::Check(resultCode);
}

QSize TPage::minimumSizeHint() const
{
    return QWidget::minimumSizeHint().expandedTo(FDesignMinimumSize);
}

void TPage::SetOwner(TPages *owner)
{
    if (FOwner)
        FOwner->RemoveItem(this);
    if (owner)
        owner->InsertItem(this);
}

int TPage::Index() const
{
    return FOwner ? FOwner->ItemIndex(this) : -1;
}

TPage *CreatePage(const TPageEntry &entry, QWidget *parent)
{
    TPage *page = entry.Class.Create(parent);
    page->setObjectName(QLatin1String(entry.Name));
    page->setWindowTitle(QString::fromUtf8(entry.Caption));
    return page;
}

TPages::TPages()
{
    FSlots.SetOnMade([this](TPage *page) {
        page->FOwner = this;
        if (FOnMade)
            FOnMade(page);
    });
}

TPages::~TPages()
{
    // Each page removes itself; freeing a group page frees the pages on its tabs with it.
    FSlots.FreeAll();
}

void TPages::InsertItem(TPage *page)
{
    FSlots.Append(page);
    page->FOwner = this;
}

void TPages::RemoveItem(TPage *page)
{
    page->FOwner = nullptr;
    FSlots.Remove(page);
}

TPage *TPages::PageByClass(const QMetaObject *pageClass)
{
    const int index = FSlots.IndexOfClass(pageClass);
    return index < 0 ? nullptr : Items(index);
}
