#pragma once

#include "gnugettext.h"

#include <QString>
#include <span>

// Texts the registration's pages, dialogs and reports share.

// A bit of a code and what it stands for.
struct TBitText
{
    int Bit;
    const char *Text;
};

// A bit of a code and the resource text it stands for.
struct TReasonText
{
    int Bit;
    TResText Text;
};

// The reasons a re-registration gives for changed register data (tag 1205), by bit: 0 to 21 and 31.
std::span<const TReasonText> RegistrationReasonTexts();

// The time zones of the place of settlement, positions 0 to 10 (zone 1 to 11), as lists show them.
std::span<const char *const> TimeZoneNames();
// What a zone covers, for the list's hint; for a position outside 0 to 10 (none chosen) the request to
// choose one.
QString TimeZoneHint(int position);

// The questions before work modes the register's firmware (result 55 or 51 of the support query) or its
// storage (support status 255) may not support.
inline constexpr TResText OSUFirmwareQuestion =
    N_("Текущая прошивка ККТ \nне поддерживает следующие параметры: \n ККТ в обществ. питании,\n"
       " Опт. торговля с организациями и ИП,\n ККТ с торговым автоматом.\nПродолжить в любом случае?");
inline constexpr TResText OSUStorageQuestion =
    N_("ФН не поддерживает ОСУ.\nСледующие параметры не поддерживаются:\n ККТ в обществ. питании,\n"
       " Опт. торговля с организациями и ИП,\n ККТ с торговым автоматом.\nПродолжить в любом случае?");
