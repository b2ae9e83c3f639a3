#pragma once

#include <QList>
#include <QMetaObject>
#include <functional>

// The pages of a window in their order. A page may be listed before it is made, by its class and how
// to make it: it is made the first time it is asked for, so a window shows its first page without
// building the others. Both programs' page lists keep their pages here.
template <class TPageType>
class TPageSlots
{
public:
    using TMaker = std::function<TPageType *()>;

    int Count() const { return FList.size(); }
    // The page at a position, or nullptr while it is not made.
    TPageType *Made(int index) const { return FList.at(index).Page; }
    // The page at a position, made first when it is not yet (then `onMade` runs with it, listed).
    // While the list is being freed its positions shift as pages leave: nothing is made, none is given.
    TPageType *Item(int index)
    {
        if (FFreeing)
            return nullptr;
        if (FList.at(index).Page)
            return FList.at(index).Page;
        TPageType *page = FList.at(index).Make();
        FList[index].Page = page;
        if (FOnMade)
            FOnMade(page);
        return page;
    }
    int IndexOf(const TPageType *page) const
    {
        for (int i = 0; i < FList.size(); ++i)
            if (FList.at(i).Page == page)
                return i;
        return -1;
    }
    // The first position, in list order, of a page of the class or of a class derived from it, made
    // or not; -1 when none.
    int IndexOfClass(const QMetaObject *pageClass) const
    {
        for (int i = 0; i < FList.size(); ++i)
            if (pageClass && FList.at(i).Class->inherits(pageClass))
                return i;
        return -1;
    }

    void Append(TPageType *page) { FList.append({page, page->metaObject(), {}}); }
    void AppendPending(const QMetaObject *pageClass, TMaker make) { FList.append({nullptr, pageClass, std::move(make)}); }
    void Remove(const TPageType *page)
    {
        if (const int index = IndexOf(page); index >= 0)
            FList.removeAt(index);
    }
    void SetOnMade(std::function<void(TPageType *)> onMade) { FOnMade = std::move(onMade); }

    // Frees every page made, each leaving the list as it goes (through Remove); nothing is made meanwhile.
    void FreeAll()
    {
        FFreeing = true;
        while (!FList.isEmpty()) {
            if (TPageType *page = FList.first().Page)
                delete page;
            else
                FList.removeFirst();
        }
        FFreeing = false;
    }

private:
    struct TSlot
    {
        TPageType *Page;
        const QMetaObject *Class;
        TMaker Make;
    };

    QList<TSlot> FList;
    std::function<void(TPageType *)> FOnMade;
    bool FFreeing = false;
};
