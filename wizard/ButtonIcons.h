#pragma once

#include <QIcon>

// The pictures of the wizard's two icon buttons, drawn: a style's own icons are read from image files,
// every size of each and the image plug-ins with them, which cost the wizard a tenth of its start.
// A sheet of settings lines, for the driver's settings.
QIcon SettingsIcon();
// A house, for going back to the start.
QIcon HomeIcon();
