#pragma once

#include "MorvexLib_TLB.h"

// A device-table field written and read through the driver, its value of the kind the field holds:
// a text goes through ValueOfFieldString, anything else through ValueOfFieldInteger.
inline int WriteTableValue(TTarvin &driver, int table, int row, int field, const OleVariant &value)
{
    driver.TableNumber = table;
    driver.RowNumber = row;
    driver.FieldNumber = field;
    driver.SetOleVariantProp(value.Type() == OleVariant::VarType::WideString ? TarvinDispId::ValueOfFieldString
                                                                            : TarvinDispId::ValueOfFieldInteger,
                             value);
    return driver.WriteTable();
}

// The value the last ReadTable gave, as the kind `like` is.
inline OleVariant TableValue(TTarvin &driver, const OleVariant &like)
{
    return like.Type() == OleVariant::VarType::WideString ? OleVariant(driver.ValueOfFieldString())
                                                         : OleVariant(driver.ValueOfFieldInteger());
}
