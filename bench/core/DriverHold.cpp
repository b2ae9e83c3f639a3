/*
 * Tracks the one page that holds the driver and a list of pages whose loops only share it, each
 * with a stop callback; Stop calls every one of them. HoldButtons disables the buttons outside the
 * holder and re-enables them later. It tags each button it disables with a property, so only those
 * come back on.
 */
#include "DriverHold.h"

#include "BaseForm.h"
#include "Exceptions.h"
#include "gnugettext.h"
#include "untPages.h"

#include <QPushButton>

namespace {

// Marks a button the hold switched off, so that only those come back on.
constexpr const char *HeldOffProperty = "DriverHeldOff";

} // namespace

void TDriverHold::Take(TPage *page, std::function<void()> stop)
{
    // A second Take by the same page only replaces its stop callback and signals again. Any other
    // page is refused with an exception that names the holder.
    if (Held() && FHolder != page)
        throw Exception(GetRes("Драйвер занят страницей ") + FHolder->windowTitle());
    FHolder = page;
    FStop = std::move(stop);
    emit Changed(true);
}

void TDriverHold::Release(TPage *page)
{
    if (!Held() || FHolder != page)
        return;
    FHolder = nullptr;
    FStop = nullptr;
    emit Changed(false);
}

void TDriverHold::Join(TPage *page, std::function<void()> stop)
{
    FJoined.append({page, std::move(stop)});
}

void TDriverHold::Leave(TPage *page)
{
    // The search runs from the end, so nested joins by one page leave in reverse order. Each call
    // removes one entry, and a page not found emits nothing.
    for (qsizetype i = FJoined.size() - 1; i >= 0; --i)
        if (FJoined[i].Page == page) {
            FJoined.removeAt(i);
            emit Left();
            return;
        }
}

void TDriverHold::Stop()
{
    if (FStop)
        FStop();
    for (const TJoined &joined : FJoined)
        joined.Stop();
}

TDriverHold &DriverHold()
{
    static TDriverHold hold;
    return hold;
}

void HoldButtons(QWidget *root, const TPage *holder, bool held)
{
    ForEachButton(root, [&](QPushButton *button) {
        // Buttons inside the holding page keep their state.
        if (holder && holder->isAncestorOf(button))
            return;
        if (held && button->isEnabled()) {
            button->setEnabled(false);
            button->setProperty(HeldOffProperty, true);
        } else if (!held && button->property(HeldOffProperty).toBool()) {
            button->setEnabled(true);
            button->setProperty(HeldOffProperty, QVariant());
        }
    });
}
