#pragma once

#include "BaseForm.h"
#include "PageSlots.h"
#include "gnugettext.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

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

    // The least size the page's design gives it. The page is never made smaller, nor smaller than its
    // controls need in the font they are shown in: a fixed least size would let a larger font cut them.
    void SetDesignMinimumSize(const QSize &size) { FDesignMinimumSize = size; }
    QSize minimumSizeHint() const override;

    void SetOwner(TPages *owner);
    TPages *Owner() const { return FOwner; }
    int Index() const;

private:
    friend class TPages;

    QPointer<QPushButton> FButton;
    TPages *FOwner = nullptr;
    QSize FDesignMinimumSize;
};

// A page class as the main window makes pages through it: the class, by which a page is found before
// it is made, and how to make one.
struct TPageClass
{
    const QMetaObject *Class = nullptr;
    TPage *(*Create)(QWidget *parent) = nullptr;
};

template <class T> TPage *CreatePage(QWidget *parent)
{
    return new T(parent);
}

template <class T> constexpr TPageClass PageClass()
{
    return {&T::staticMetaObject, &CreatePage<T>};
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

// A group's caption that is a name, the same in every language.
struct TGroupName
{
    const char *Text;
};

// One group of pages as the main window lists it: under the translation of its caption, or under
// its name.
struct TPageGroup
{
    TPageGroup(TResText caption, QList<TPageEntry> pages = {}) : Caption(caption), Pages(std::move(pages)) {}
    TPageGroup(TGroupName name, QList<TPageEntry> pages = {}) : Name(name.Text), Pages(std::move(pages)) {}

    // The caption as written, and as the list shows it.
    const char *Original() const { return Name ? Name : Caption.Msgid(); }
    QString Shown() const { return Name ? QString::fromUtf8(Name) : GetRes(Caption); }

    TResText Caption;
    const char *Name = nullptr;
    QList<TPageEntry> Pages;
};

// The owning list of every page, in creation order. A page may be listed before it is made: it is
// made the first time it is asked for. Freeing the list frees every page made.
class TPages
{
public:
    using TMaker = TPageSlots<TPage>::TMaker;

    TPages();
    ~TPages();
    TPages(const TPages &) = delete;
    TPages &operator=(const TPages &) = delete;

    int Count() const { return FSlots.Count(); }
    // The page at a position, made first when it is not yet.
    TPage *Items(int index) { return FSlots.Item(index); }
    // The page at a position, or nullptr while it is not made.
    TPage *Made(int index) const { return FSlots.Made(index); }
    int ItemIndex(const TPage *page) const { return FSlots.IndexOf(page); }

    void InsertItem(TPage *page);
    // Lists a page of `pageClass` that `make` makes (into its place on the screen) when it is first asked for.
    void InsertPending(const QMetaObject *pageClass, TMaker make) { FSlots.AppendPending(pageClass, std::move(make)); }
    void RemoveItem(TPage *page);
    // Runs for each listed page once it is made and in the list: the owner prepares it.
    void SetOnMade(std::function<void(TPage *)> onMade) { FOnMade = std::move(onMade); }

    // The first page, in list order, of the class or of a class derived from it, made when it is not
    // yet; nullptr when none.
    TPage *PageByClass(const QMetaObject *pageClass);
    template <class T> T *PageByClass() { return static_cast<T *>(PageByClass(&T::staticMetaObject)); }

private:
    TPageSlots<TPage> FSlots;
    std::function<void(TPage *)> FOnMade;
};
