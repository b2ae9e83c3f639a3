#include "FiscalDocument.h"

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
    if (FItemTags.isEmpty())
        return false;
    FItemTags.last().append(tag);
    return true;
}
