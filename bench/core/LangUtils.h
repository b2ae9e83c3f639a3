#pragma once

#include <QString>

// The bench's language, "RU" or "EN", kept in locale.ini of the user's driver folder (key Lang of
// section Locale).

QString GetLanguageParamsFileName();
// Read once per process: a changed language takes effect at the next start.
QString GetLanguage();
// Writes the language for the next start; the running program keeps the one it read.
void SetLanguage(const QString &value);
// Forgets the language read, so the next GetLanguage() reads the file again; for tests.
void ResetLanguageCache();
