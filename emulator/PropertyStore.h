#pragma once

#include "OleTypes.h"
#include "TarvinTable.h"

#include <vector>

// One control's property values, each held in its property's kind. Values stay between calls and
// are shared by every caller of the control. This is the control's own view: it may set read-only
// properties (results), which callers of the control cannot.
class TPropertyStore
{
public:
    TPropertyStore();

    const OleVariant &Value(TDispId id) const { return FValues[Index(id)]; }
    // Stores the value converted to the property's kind.
    TOleStatus SetValue(TDispId id, const OleVariant &value);

    qint32 Int(TDispId id) const;
    QString Str(TDispId id) const;
    bool Bool(TDispId id) const;

    // Whether `id` was written after `other`: of two properties that can carry one value, the driver
    // takes the one set last.
    bool WrittenAfter(TDispId id, TDispId other) const;

    // A call's writes made undoable: from a mark on, each property's first write keeps the value it
    // replaced, so a refused call puts back only what it wrote rather than a copy of every property.
    // Marks nest; each is ended by Undo (every write since it put back) or Keep.
    void Mark();
    void Undo();
    void Keep();

private:
    static int Index(TDispId id);

    std::vector<OleVariant> FValues;
    std::vector<quint64> FWritten;  // each property's last write in the order of all writes; 0: never
    quint64 FWrites = 0;

    struct TReplaced
    {
        int Index;
        OleVariant Value;
        quint64 Written;
    };
    struct TMark
    {
        size_t Journal;  // the replaced values kept before it
        quint64 Writes;  // the writes made before it
    };
    std::vector<TReplaced> FJournal;
    std::vector<TMark> FMarks;
};

// Conversion to a property's kind, as the control applies it to every written value.
TOleStatus CoerceToKind(TPropertyKind kind, const OleVariant &value, OleVariant &out);
