#pragma once

#include "MorvexLib_TLB.h"

#include <type_traits>
#include <utility>

// A value read from the driver, read back the way a driver property is: `record.Date()`. So a
// formatter reads a record and the driver itself with the same words, and a test hands it chosen
// values (`record.Date = ...`).
template <class T> class TRecordField
{
public:
    TRecordField() = default;
    TRecordField(T value) : FValue(std::move(value)) {}

    const T &operator()() const { return FValue; }

private:
    T FValue{};
};

// A record of the driver properties a page reads after one call: each field named and typed as the
// driver's own property, read in the listed order. `FIELDS` is a list macro, X(ECRMode) X(ECRBuild) ...
// A page reads the record, then formats it; the formatting never touches the driver, so it can be
// tested with any values.
#define DRIVER_RECORD_FIELD(name) TRecordField<std::remove_cvref_t<decltype(std::declval<TTarvin &>().name())>> name;
#define DRIVER_RECORD_READ(name) record.name = driver.name();
#define DRIVER_RECORD(Type, FIELDS) \
    struct Type \
    { \
        FIELDS(DRIVER_RECORD_FIELD) \
        static Type Read(TTarvin &driver) \
        { \
            Type record; \
            FIELDS(DRIVER_RECORD_READ) \
            return record; \
        } \
    };
