#pragma once

#include <QObject>
#include <QVariant>

// A control's Tag: a number the bench attaches to a control. 1000 keeps the control and its
// children out of the settings store; EnableButtons flags the buttons it switched off with 1.
inline constexpr int TagNotStored = 1000;

inline int Tag(const QObject *control)
{
    return control->property("Tag").toInt();
}

inline void SetTag(QObject *control, int tag)
{
    control->setProperty("Tag", tag);
}
