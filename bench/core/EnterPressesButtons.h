#pragma once

#include <QObject>

// Enter presses the focused push button anywhere in the bench, as Space does: outside a dialog Qt leaves
// Enter to the window, and the bench's pages have no default button to take it. Buttons that take Enter
// themselves (a dialog's) are left alone.
class TEnterPressesButtons : public QObject
{
    Q_OBJECT

public:
    // Filters every key of the application, as long as the application lives (or the filter, which the
    // application owns).
    static TEnterPressesButtons *Install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
