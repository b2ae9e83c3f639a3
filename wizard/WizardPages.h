#pragma once

#include "ParamPage.h"

// The 32 pages in the order the main window creates them; the status check before closing comes
// twice, and only the first of the two is ever shown.
QList<TParamPageFactory> WizardPageClasses();
