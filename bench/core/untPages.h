#pragma once

#include "BaseForm.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;
class TPages;

// A test page of the bench: a form the main window creates and owns, reached only through its
// virtual operations.
class TPage : public QWidget, public TBaseForm
{
    Q_OBJECT

public:
    explicit TPage(QWidget *parent = nullptr);
    ~TPage() override;

    // Raises ctStart/ctStop on the page notifier, then switches every push button of the page:
    // off, remembering a focused one; on, all of them (also one the page had disabled itself).
    void EnableButtons(bool value) override;

    // Once for every page after all pages exist, before the stored settings are loaded.
    virtual void Initialize() {}
    // When the page is shown.
    virtual void UpdatePage() {}
    // When the page is left.
    virtual void UpdateObject() {}
    virtual int LoadDefaults() { return 0; }

    // Nothing for 0; any other result code ends the handler with the silent abort.
    static void Check(int resultCode);

    void SetOwner(TPages *owner);
    TPages *Owner() const { return FOwner; }
    int Index() const;

private:
    friend class TPages;

    QPointer<QPushButton> FButton;
    TPages *FOwner = nullptr;
};

// A way to make a page of one class: the main window creates every page through one.
using TPageClass = TPage *(*)(QWidget *parent);

template <class T> TPage *CreatePage(QWidget *parent)
{
    return new T(parent);
}

// A row of the page table: the tab's caption, the page's name (the settings of its controls are
// stored under it) and its class. The table is where a tab's caption leads to its code.
struct TPageEntry
{
    const char *Caption;
    const char *Name;
    TPageClass Class;
};

// Makes the page of a row, named and captioned as the row says.
TPage *CreatePage(const TPageEntry &entry, QWidget *parent);

// One group of pages as the main window lists it.
struct TPageGroup
{
    TPageGroup(const char *caption, bool translated = true, QList<TPageEntry> pages = {})
        : Caption(caption), Translated(translated), Pages(std::move(pages))
    {
    }
    TPageGroup(const char *caption, QList<TPageEntry> pages) : TPageGroup(caption, true, std::move(pages)) {}

    const char *Caption;  // a resource text: translated unless `Translated` is false
    bool Translated;
    QList<TPageEntry> Pages;
};

// The owning list of every page, in creation order. Freeing it frees every page.
class TPages
{
public:
    TPages() = default;
    ~TPages();
    TPages(const TPages &) = delete;
    TPages &operator=(const TPages &) = delete;

    int Count() const { return FList.size(); }
    TPage *Items(int index) const { return FList.at(index); }
    int ItemIndex(const TPage *page) const { return FList.indexOf(const_cast<TPage *>(page)); }

    void InsertItem(TPage *page);
    void RemoveItem(TPage *page);

    // The first page, in list order, of the class or of a class derived from it; nullptr when none.
    template <class T> T *PageByClass() const
    {
        for (TPage *page : FList)
            if (auto *found = dynamic_cast<T *>(page))
                return found;
        return nullptr;
    }

private:
    QList<TPage *> FList;
};
