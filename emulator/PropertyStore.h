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

private:
    static int Index(TDispId id);

    std::vector<OleVariant> FValues;
};

// Conversion to a property's kind, as the control applies it to every written value.
TOleStatus CoerceToKind(TPropertyKind kind, const OleVariant &value, OleVariant &out);
