#pragma once

#include "untPages.h"

// The bench's page groups and their pages, in the order the main window creates them: each page
// folder's groups in turn. The stored settings are named after this order: groups keep their place
// even while they have no pages.
QList<TPageGroup> BenchPageGroups();
