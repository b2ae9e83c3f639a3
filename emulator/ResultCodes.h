#pragma once

#include <QString>

// The emulated register's text for a result code, as the driver puts it in ResultCodeDescription.
QString ResultCodeText(int code);
