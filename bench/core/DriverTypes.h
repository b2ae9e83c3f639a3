#pragma once

#include <QString>

// The current user's folder of the driver's settings: <application data>/Kovrant/Tarvin, made when
// missing. No trailing separator.
QString GetUserKovrantPath();
