#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class TPage;

// While a page's loop or worker drives the shared driver object, no other call may be made on it:
// another page's property writes would interleave with the loop's and both would read wrong
// results. The page takes the driver for that time; the main window keeps every other page's
// buttons and its own driver actions off until the page lets it go, and a page shown meanwhile is
// refreshed only then. The window stays responsive, and the page's stop button ends the loop.
class TDriverHold : public QObject
{
    Q_OBJECT

public:
    bool Held() const { return !FHolder.isNull(); }
    TPage *Holder() const { return FHolder; }

    // `stop` asks the page's loop or worker to end, at its next step.
    void Take(TPage *page, std::function<void()> stop);
    // Only the holder lets go; anyone else changes nothing.
    void Release(TPage *page);
    // A loop that leaves the driver to the rest of the bench (a generator that may run for hours)
    // is only known here, so that closing the main window still ends it. Joined loops may nest.
    void Join(TPage *page, std::function<void()> stop);
    void Leave(TPage *page);
    // A loop runs, holding the driver or sharing it.
    bool Running() const { return Held() || !FJoined.isEmpty(); }

    // Asks the holder and every joined loop to end (closing the main window does).
    void Stop();

signals:
    void Changed(bool held);
    // A loop that shared the driver has ended.
    void Left();

private:
    QPointer<TPage> FHolder;
    std::function<void()> FStop;
    struct TJoined
    {
        QPointer<TPage> Page;
        std::function<void()> Stop;
    };
    QList<TJoined> FJoined;
};

// The process-wide hold, created on first use.
TDriverHold &DriverHold();

// Switches the buttons under `root` off while the driver is held, leaving those of the holding page
// alone, and back on afterwards: exactly those it switched off.
void HoldButtons(QWidget *root, const TPage *holder, bool held);
