#pragma once

#include "OleTypes.h"

#include <array>
#include <string_view>

// The driver control's member table as data: methods in the slot order of ITarvin50, properties
// with their DISPIDs, kinds and access, and the names of the properties nothing uses.

enum class TTarvinMethod : int {
#define TARVIN_METHOD(name, used) name,
#define TARVIN_METHOD_ARG(name, kind) name,
#include "TarvinMembers.def"
};

// Every property's DISPID under its name: TarvinDispId::Password.
namespace TarvinDispId {
enum : TDispId {
#define TARVIN_PROPERTY(dispid, name, kind, access, used) name = dispid,
#include "TarvinMembers.def"
};
}

enum class TPropertyKind { Integer, WideString, WordBool, Currency, Double, TDateTime, TOleEnum, OleVariant };
enum class TPropertyAccess { r, rw };

// The C++ type each property kind is read and written as.
namespace TarvinKind {
using Integer = qint32;
using WideString = QString;
using WordBool = bool;
using Currency = ::Currency;
using Double = double;
using TDateTime = ::TDateTime;
using TOleEnum = ::TOleEnum;
using OleVariant = ::OleVariant;
}

struct TMethodInfo
{
    std::string_view Name;
    std::string_view UsedBy;  // the subsystems that call it, "" when none does
    bool TakesArgument;
};

struct TPropertyInfo
{
    TDispId DispId;
    std::string_view Name;
    TPropertyKind Kind;
    TPropertyAccess Access;
    std::string_view UsedBy;
};

namespace TarvinTable {

inline constexpr TMethodInfo Methods[] = {
#define TARVIN_METHOD(name, used) {#name, used, false},
#define TARVIN_METHOD_ARG(name, kind) {#name, "", true},
#include "TarvinMembers.def"
};

inline constexpr TPropertyInfo Properties[] = {
#define TARVIN_PROPERTY(dispid, name, kind, access, used) \
    {dispid, #name, TPropertyKind::kind, TPropertyAccess::access, used},
#include "TarvinMembers.def"
};

inline constexpr std::string_view UnusedProperties[] = {
#define TARVIN_UNUSED(name) #name,
#include "TarvinMembers.def"
};

inline constexpr int MethodCount = int(std::size(Methods));
inline constexpr int PropertyCount = int(std::size(Properties));

constexpr const TMethodInfo &Method(TTarvinMethod method)
{
    return Methods[int(method)];
}

// DISPIDs below this are looked up in a flat table; the few six-digit ones by a short scan.
inline constexpr TDispId DirectDispIdLimit = 2500;

inline constexpr auto DirectIndex = [] {
    std::array<qint16, DirectDispIdLimit> index{};
    index.fill(-1);
    for (int i = 0; i < PropertyCount; ++i)
        if (Properties[i].DispId < DirectDispIdLimit)
            index[Properties[i].DispId] = qint16(i);
    return index;
}();

// The property's position in `Properties`, or -1 for an id the control does not have.
constexpr int PropertyIndex(TDispId id)
{
    if (id >= 0 && id < DirectDispIdLimit)
        return DirectIndex[id];
    for (int i = 0; i < PropertyCount; ++i)
        if (Properties[i].DispId == id)
            return i;
    return -1;
}

constexpr const TPropertyInfo *FindProperty(TDispId id)
{
    const int index = PropertyIndex(id);
    return index < 0 ? nullptr : &Properties[index];
}

} // namespace TarvinTable
