#pragma once

#include <QObject>

enum class TChangeType { ctStart, ctStop };

// Tells the main window's info panel that a page begins (ctStart) or has ended (ctStop) a driver
// operation. Delivered at once, on the thread that raises it (the main thread).
class TPageNotifier : public QObject
{
    Q_OBJECT

public:
    void DoChange(TChangeType changeType) { emit Changed(changeType); }

signals:
    void Changed(TChangeType changeType);
};

// The process-wide notifier, created on first use.
TPageNotifier &PageNotifier();
