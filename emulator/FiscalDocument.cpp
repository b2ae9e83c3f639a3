/*
 * Keeps the open document's tags and a tag list per item. Open clears both, while Close only
 * lowers the flag, so tags stay readable until the next Open.
 */
#include "FiscalDocument.h"

#include <algorithm>

void TFiscalDocument::Open(const QString &kind)
{
    FOpen = true;
    FKind = kind;
    FTags.clear();
    FItemTags.clear();
}

void TFiscalDocument::Close()
{
    FOpen = false;
}

bool TFiscalDocument::AddItemTag(const TFiscalTag &tag)
{
    // Item tags go to the latest item, so AddItem must have been called first.
    if (FItemTags.isEmpty())
        return false;
    FItemTags.last().append(tag);
    return true;
}

bool TFiscalDocument::HasTag(int number) const
{
    return std::any_of(FTags.cbegin(), FTags.cend(), [number](const TFiscalTag &tag) { return tag.Number == number; });
}

QList<TFiscalTag> TFiscalDocument::TakeTags(std::initializer_list<int> numbers)
{
    QList<TFiscalTag> taken;
    // removeIf keeps the remaining tags in their order and collects the taken ones in the order
    // they were sent.
    FTags.removeIf([&](const TFiscalTag &tag) {
        if (std::find(numbers.begin(), numbers.end(), tag.Number) == numbers.end())
            return false;
        taken.append(tag);
        return true;
    });
    return taken;
}
