/*
 * A page and its list are linked both ways: the page holds FOwner, and the list's slots hold the
 * page. SetOwner changes both sides, and the list sets FOwner itself for pages it makes on first
 * use.
 */
#include "ParamPage.h"

TParamPage::TParamPage(QWidget *parent) : QWidget(parent) {}

TParamPage::~TParamPage()
{
    SetOwner(nullptr);
}

int TParamPage::Index() const
{
    return FOwner ? FOwner->IndexOf(this) : -1;
}

void TParamPage::SetOwner(TParamPages *owner)
{
    if (FOwner)
        FOwner->FSlots.Remove(this);
    FOwner = owner;
    if (FOwner)
        FOwner->FSlots.Append(this);
}

bool TParamPage::IsInstanceOf(TParamPageClass pageClass) const
{
    // A null class matches nothing.
    return pageClass && metaObject()->inherits(pageClass);
}

TParamPages::TParamPages()
{
    FSlots.SetOnMade([this](TParamPage *page) {
        // The slot already holds the page, so SetOwner, which appends, would list it twice.
        page->FOwner = this;
        if (FOnMade)
            FOnMade(page);
    });
}

TParamPages::~TParamPages()
{
    // A page leaves the list as it goes.
    FSlots.FreeAll();
}

void TParamPages::InsertPending(const TParamPageFactory &factory)
{
    FSlots.AppendPending(factory.Class, factory.Create);
}

TParamPage *TParamPages::PageByClass(TParamPageClass pageClass)
{
    const int index = PageIndexByClass(pageClass);
    return index < 0 ? nullptr : GetItem(index);
}

void TParamPages::CloseEvent()
{
    // The pages are collected first, so a CloseEvent that changes the list cannot disturb the
    // loop, and unmade pages are not made.
    QList<TParamPage *> pages;
    for (int i = 0; i < Count(); ++i)
        if (TParamPage *page = Made(i))
            pages << page;
    for (TParamPage *page : pages)
        page->CloseEvent();
}
