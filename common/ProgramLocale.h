#pragma once

// Dates, numbers and Qt's own texts (its dialogs and their buttons) follow the language the program
// shows its texts in: English where a catalogue translates them, else their Russian originals.

// Call right after creating the application, in the user's language (UserLanguage): makes that
// locale the default and installs Qt's catalogue for it when one is installed. The catalogue is a
// QTranslator child of the application; a later call replaces it.
void InitProgramLocale();
