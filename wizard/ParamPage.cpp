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
        FOwner->FList.removeOne(this);
    FOwner = owner;
    if (FOwner)
        FOwner->FList.append(this);
}

bool TParamPage::IsInstanceOf(TParamPageClass pageClass) const
{
    return pageClass && metaObject()->inherits(pageClass);
}

TParamPages::~TParamPages()
{
    // A page leaves the list as it goes.
    while (!FList.isEmpty())
        delete FList.first();
}

TParamPage *TParamPages::PageByClass(TParamPageClass pageClass) const
{
    const int index = PageIndexByClass(pageClass);
    return index < 0 ? nullptr : FList.at(index);
}

int TParamPages::PageIndexByClass(TParamPageClass pageClass) const
{
    for (int i = 0; i < FList.size(); ++i)
        if (FList.at(i)->IsInstanceOf(pageClass))
            return i;
    return -1;
}

void TParamPages::CloseEvent()
{
    const QList<TParamPage *> pages = FList;
    for (TParamPage *page : pages)
        page->CloseEvent();
}
