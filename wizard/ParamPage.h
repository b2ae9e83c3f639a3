#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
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

// How the main window makes a page of one class.
using TParamPageFactory = TParamPage *(*)();

template <class T> TParamPage *CreateParamPage()
{
    return new T;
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

// The owning list of the wizard's pages, in creation order; freeing it frees every page.
class TParamPages
{
public:
    TParamPages() = default;
    ~TParamPages();
    TParamPages(const TParamPages &) = delete;
    TParamPages &operator=(const TParamPages &) = delete;

    int Count() const { return FList.size(); }
    TParamPage *GetItem(int index) const { return FList.at(index); }
    int IndexOf(const TParamPage *page) const { return FList.indexOf(const_cast<TParamPage *>(page)); }

    // The first page of the class or of a class derived from it; nullptr when none.
    TParamPage *PageByClass(TParamPageClass pageClass) const;
    int PageIndexByClass(TParamPageClass pageClass) const;
    // Every page's CloseEvent, in list order.
    void CloseEvent();

private:
    friend class TParamPage;

    QList<TParamPage *> FList;
};
