#pragma once

#include <QString>

// "[да]" or "[нет]", as the bench shows a flag in its result texts.
QString BoolToYesNo(bool value);
