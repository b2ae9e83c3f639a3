#pragma once

#include "PageSlots.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <type_traits>

class TParamPages;
class TParamPage;

// A page class: the controller names the page to show next by it, and a page of that class or of a
// class derived from it is shown.
using TParamPageClass = const QMetaObject *;

template <class T> TParamPageClass PageClass()
{
    static_assert(std::is_base_of_v<TParamPage, T>, "a wizard page class");
    return &T::staticMetaObject;
}

template <class T> TParamPage *CreateParamPage()
{
    return new T;
}

// A page of the wizard's table: its class, by which it is found before it is made, and how the main
// window makes it.
struct TParamPageFactory
{
    TParamPageClass Class = nullptr;
    TParamPage *(*Create)() = nullptr;

    bool operator==(const TParamPageFactory &) const = default;
};

template <class T> TParamPageFactory ParamPageFactory()
{
    return {PageClass<T>(), &CreateParamPage<T>};
}

// A wizard page: the main window shows one at a time and steps between them by the class a page's
// Next leaves in the controller. The operations are empty here; pages replace what they need.
class TParamPage : public QWidget
{
    Q_OBJECT

public:
    explicit TParamPage(QWidget *parent = nullptr);
    // Leaves its list first, so a page never stays listed once it is gone.
    ~TParamPage() override;

    // The page "< Назад" returns to.
    QPointer<TParamPage> PrevPage;

    int Index() const;
    TParamPages *Owner() const { return FOwner; }
    void SetOwner(TParamPages *owner);

    // The main window is closing.
    virtual void CloseEvent() {}
    // Checks the input, acts on the register and names the following page; an error keeps the page.
    virtual void Next() {}
    // The user goes back.
    virtual void Prev() {}
    // The user goes to the start.
    virtual void Home() {}
    // The page has become the shown page: where pages read the register. The main window calls it
    // itself, so an error reaches its handler rather than the event loop.
    virtual void FormShow() {}

    bool IsInstanceOf(TParamPageClass pageClass) const;

private:
    friend class TParamPages;

    TParamPages *FOwner = nullptr;
};

// The owning list of the wizard's pages, in creation order; freeing it frees every page. A page is
// listed from the start and made the first time it is asked for.
class TParamPages
{
public:
    TParamPages();
    ~TParamPages();
    TParamPages(const TParamPages &) = delete;
    TParamPages &operator=(const TParamPages &) = delete;

    int Count() const { return FSlots.Count(); }
    // The page at a position, made first when it is not yet.
    TParamPage *GetItem(int index) { return FSlots.Item(index); }
    // The page at a position, or nullptr while it is not made.
    TParamPage *Made(int index) const { return FSlots.Made(index); }
    int IndexOf(const TParamPage *page) const { return FSlots.IndexOf(page); }

    // Lists the page that `factory` makes when it is first asked for.
    void InsertPending(const TParamPageFactory &factory);
    // Runs for each page once it is made and in the list: the main window places it.
    void SetOnMade(std::function<void(TParamPage *)> onMade) { FOnMade = std::move(onMade); }

    // The first page of the class or of a class derived from it, made when it is not yet; nullptr when none.
    TParamPage *PageByClass(TParamPageClass pageClass);
    // Its position, whether it is made or not; -1 when none.
    int PageIndexByClass(TParamPageClass pageClass) const { return FSlots.IndexOfClass(pageClass); }
    // Every page's CloseEvent, in list order; a page never made has nothing to end.
    void CloseEvent();

private:
    friend class TParamPage;

    TPageSlots<TParamPage> FSlots;
    std::function<void(TParamPage *)> FOnMade;
};
