#pragma once

#include "MorvexLib_TLB.h"

// The driver control a search of one port owns: each search talks through its own.
class TTarvinDevice : public TTarvin
{
};
