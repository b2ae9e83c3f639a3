#pragma once

#include <QString>

#include <cstddef>

// The programs' texts are their Russian originals; a catalogue locale/<lang>/LC_MESSAGES/default.mo
// beside the program file translates them. Works with only the C.UTF-8 locale installed.

// The language the user asks for: LANG, else the user's locale ("en_US.UTF-8", "C.UTF-8").
QString UserLanguage();

// Call first in main(), before the application object: the user's language.
void InitTranslation();
// Switches to a language ("en", "en_US.UTF-8", "ru") and a catalogue folder; also for tests.
void InitTranslation(const QString &language, const QString &localeDir);

// A resource text written away from the GetRes call that translates it: in a table, or handed to a
// helper. Only N_ makes one, and GetRes takes a literal or one of these, never a bare pointer: so
// every text the programs translate is a literal in a GetRes or N_ call, where the catalogue check
// (lint.EnglishCatalogue) finds it. (A named char array would pass for a literal: write N_ instead.)
class TResText
{
public:
    constexpr TResText() = default;  // no text: GetRes gives an empty one
    // The Russian original, for a place that shows it untranslated.
    constexpr const char *Msgid() const { return FMsgid; }

private:
    constexpr explicit TResText(const char *msgid) : FMsgid(msgid) {}
    template <std::size_t N> friend consteval TResText N_(const char (&msgid)[N]);
    template <std::size_t N> friend QString GetRes(const char (&msgid)[N]);

    const char *FMsgid = nullptr;
};

template <std::size_t N> consteval TResText N_(const char (&msgid)[N])
{
    return TResText(msgid);
}

// The text in the current language; a text without translation comes back as it is.
QString GetRes(TResText msgid);
template <std::size_t N> QString GetRes(const char (&msgid)[N])
{
    return GetRes(TResText(msgid));
}
