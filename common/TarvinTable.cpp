/*
 * Checks the member table built from TarvinMembers.def at compile time. It checks the counts of
 * methods and properties by use, by argument and by access. It checks that names are unique across
 * methods, properties and unused names, and that DISPIDs are unique and in range. It checks that
 * PropertyIndex maps each DISPID back to its own row. Every helper is constexpr so each check runs
 * inside a static_assert, and a .def change that moves a count must update the matching number
 * below.
 */
#include "TarvinTable.h"

#include <algorithm>

// The table's integrity, checked by the compiler: a slip in TarvinMembers.def fails the build.
namespace {

namespace TT = TarvinTable;

// Counts methods whose UsedBy the predicate accepts; the static_asserts pass capture-less lambdas,
// which convert to this function pointer.
constexpr int CountMethodsUsedBy(bool (*pick)(std::string_view usedBy))
{
    int count = 0;
    for (const TMethodInfo &method : TT::Methods)
        count += pick(method.UsedBy) ? 1 : 0;
    return count;
}

constexpr int CountArgumentMethods()
{
    int count = 0;
    for (const TMethodInfo &method : TT::Methods)
        count += method.TakesArgument ? 1 : 0;
    return count;
}

constexpr int CountAccess(TPropertyAccess access)
{
    int count = 0;
    for (const TPropertyInfo &property : TT::Properties)
        count += property.Access == access ? 1 : 0;
    return count;
}

constexpr bool AllNamesUnique()
{
    // All three lists go into one array so a single sort also catches a method and a property, or
    // a property and an unused name, that share a name.
    constexpr std::size_t total = std::size(TT::Methods) + std::size(TT::Properties) + std::size(TT::UnusedProperties);
    std::array<std::string_view, total> names{};
    std::size_t n = 0;
    for (const TMethodInfo &method : TT::Methods)
        names[n++] = method.Name;
    for (const TPropertyInfo &property : TT::Properties)
        names[n++] = property.Name;
    for (std::string_view name : TT::UnusedProperties)
        names[n++] = name;
    // After sorting, equal names sit side by side, so adjacent_find finds any duplicate; both
    // algorithms are constexpr here.
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}

constexpr bool AllDispIdsUnique()
{
    std::array<TDispId, std::size(TT::Properties)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = TT::Properties[i].DispId;
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

// The ten six-digit DISPIDs lie between 247200 and 248400; every other one is below the flat table's limit.
constexpr bool DispIdRangesHold()
{
    int sixDigit = 0;
    for (const TPropertyInfo &property : TT::Properties) {
        if (property.DispId >= 100000) {
            if (property.DispId < 247200 || property.DispId > 248400)
                return false;
            ++sixDigit;
        } else if (property.DispId <= 0 || property.DispId >= TT::DirectDispIdLimit) {
            return false;
        }
    }
    return sixDigit == 10;
}

constexpr bool LookupFindsEveryProperty()
{
    for (int i = 0; i < TT::PropertyCount; ++i)
        if (TT::PropertyIndex(TT::Properties[i].DispId) != i)
            return false;
    // No property may have id 0 or 999999, so these test both branches' misses: the flat table's
    // -1 fill and the scan's fall-through.
    return TT::PropertyIndex(0) == -1 && TT::PropertyIndex(999999) == -1;
}

static_assert(TT::MethodCount == 424, "methods of ITarvin50");
// Argument methods get UsedBy "" from their macro, so none of the 4 counts among these 241.
static_assert(CountMethodsUsedBy([](std::string_view u) { return !u.empty(); }) == 241, "methods the system calls");
static_assert(CountMethodsUsedBy([](std::string_view u) { return u.find('4') != u.npos; }) == 36,
              "methods the wizard calls");
static_assert(CountMethodsUsedBy([](std::string_view u) { return u.find(',') != u.npos; }) == 65,
              "methods called from more than one subsystem");
// No method has "4" alone: each one "4" marks also lists another subsystem.
static_assert(CountMethodsUsedBy([](std::string_view u) { return u == "4"; }) == 0,
              "the bench calls every method the wizard calls");
// Only TARVIN_METHOD_ARG entries set TakesArgument, so this counts those entries.
static_assert(CountArgumentMethods() == 4, "one-argument methods");
static_assert(TT::PropertyCount == 395, "properties");
static_assert(CountAccess(TPropertyAccess::r) == 139, "read-only properties");
static_assert(CountAccess(TPropertyAccess::rw) == 256, "read-write properties");
static_assert(std::size(TT::UnusedProperties) == 436, "property names nothing uses");
static_assert(AllNamesUnique(), "a member name appears twice");
static_assert(AllDispIdsUnique(), "a DISPID appears twice");
static_assert(DispIdRangesHold(), "DISPID outside its range");
static_assert(LookupFindsEveryProperty());
static_assert(TT::Method(TTarvinMethod::FNAcceptMakringCode).UsedBy == "2", "the spelling the system uses");

} // namespace
