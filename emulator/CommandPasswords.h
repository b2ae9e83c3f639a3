#pragma once

#include "MorvexLib_TLB.h"

// Whose password a command carries in the control's Password, which the register checks before it
// does anything else.
enum class TCommandPassword {
    Operator,           // an operator's from the passwords table; another is refused with 79
    OperatorOrService,  // an operator's, or the service code that opens the service fields
    TaxInspector,       // the tax inspector's, which the command checks against its fiscal memory
    None,               // none at all
};

TCommandPassword CommandPassword(TTarvinMethod method);
