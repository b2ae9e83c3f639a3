#pragma once

#include <QString>

// The programs' texts are their Russian originals; a catalogue locale/<lang>/LC_MESSAGES/default.mo
// beside the program file translates them. Works with only the C.UTF-8 locale installed.

// The language the user asks for: LANG, else the user's locale ("en_US.UTF-8", "C.UTF-8").
QString UserLanguage();

// Call first in main(), before the application object: the user's language.
void InitTranslation();
// Switches to a language ("en", "en_US.UTF-8", "ru") and a catalogue folder; also for tests.
void InitTranslation(const QString &language, const QString &localeDir);

// The text in the current language; a text without translation comes back as it is.
QString GetRes(const char *msgid);
