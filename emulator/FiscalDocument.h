#pragma once

#include "FiscalTag.h"

#include <initializer_list>
#include <optional>

// The fiscal document the register has open: the tags sent to it, to its items, and a structured
// tag being built member by member. Closed documents keep their tags readable.
class TFiscalDocument
{
public:
    bool IsOpen() const { return FOpen; }
    void Open(const QString &kind);
    void Close();
    QString Kind() const { return FKind; }

    void AddItem() { FItemTags.append(QList<TFiscalTag>()); }
    int ItemCount() const { return FItemTags.size(); }

    void AddTag(const TFiscalTag &tag) { FTags.append(tag); }
    // False when no item has been added yet.
    bool AddItemTag(const TFiscalTag &tag);

    const QList<TFiscalTag> &Tags() const { return FTags; }
    bool HasTag(int number) const;
    // Takes the document's tags of these numbers out of it, in the order they were sent.
    QList<TFiscalTag> TakeTags(std::initializer_list<int> numbers);
    const QList<QList<TFiscalTag>> &ItemTags() const { return FItemTags; }

private:
    bool FOpen = false;
    QString FKind;
    QList<TFiscalTag> FTags;
    QList<QList<TFiscalTag>> FItemTags;
};
