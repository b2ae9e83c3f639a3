#pragma once

#include <QProxyStyle>

// The application's own style with one picture drawn here: the menu bar's overflow arrow. Qt reads its
// arrow from an image file without naming the format, which loads every image plug-in to ask it; the menu
// bar is made at start-up, and those plug-ins cost the bench a twentieth of its start. Everything else is
// the style's own.
class TBenchStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
