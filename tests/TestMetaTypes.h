#pragma once

#include "MorvexLib_TLB.h"
#include "OleTypes.h"

#include <QMetaType>

// Types that several tests pass as QTest data, declared to Qt once: a unity build compiles those tests
// together, and a second declaration of the same type does not compile.

// A driver call: its result code, or a change made through the driver before a call.
using TCall = int (*)(TTarvin &driver);
using TChange = void (*)(TTarvin &driver);
// A driver method as the table of a test names it.
using TMethod = int (TTarvin::*)();

Q_DECLARE_METATYPE(OleVariant)
Q_DECLARE_METATYPE(TCall)
Q_DECLARE_METATYPE(TChange)
Q_DECLARE_METATYPE(TMethod)
