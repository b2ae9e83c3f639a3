#pragma once

#include <functional>

class QWidget;
class TPage;

// The largest registration and shift number the inspector's pages take.
inline constexpr int LargestTaxNumber = 999999;

// Which models the inspector's pages ask on: any, or only one that blocks itself after a wrong
// inspector password (CapTaxPasswordLock).
enum class TTaxPasswordAsk { Always, WhenModelLocks };

// ConfirmNI: the driver's Password goes to the register as the tax inspector's. When it is not the one
// the driver entered last (EnteredTaxPassword), the user is warned that a wrong one blocks the
// register; true to go on.
bool ConfirmNI(QWidget *parent, TTaxPasswordAsk ask);

// An inspector's operation as both pages run it: nothing at all unless ConfirmNI agrees, then the work
// with the page's buttons off (RunAction).
void RunTaxOperation(TPage *page, TTaxPasswordAsk ask, const std::function<void()> &work);
