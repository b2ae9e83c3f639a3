#pragma once

#include <QString>

// What the marking-code commands of format 1.2 answer, in words. Every text is the register
// documentation's own and stays untranslated, but the recognised code types, which the user reads in
// the program's language. A value without a text gives "неизвестное значение" unless said otherwise.

// Bit 0: checked with the storage's key or not; bit 1: its result, said only when there was a check
// or the result is positive. One quoted phrase a line, indented by two blanks.
QString CheckItemLocalResultToStr(int bits);
QString CheckItemLocalErrorToStr(int value);
// The code type the storage recognised on a check.
QString MarkingTypeToStr2(int value);
// Empty for a code that has no text.
QString KMServerErrorCodeToStr(int value);
// One phrase line for each of the bits 0 to 4, set or clear.
QString KMServerCheckingStatusToStr(int bits);
// Why the server's answer was refused (the storage's code 32).
QString ReasonErrorToStr(int value);
// The kind of a GS1 DataMatrix code; empty for a kind without a name.
QString MarkingTypeexToStr(int value);
// The code type the driver recognised on sending, its DataMatrix kind added.
QString MarkingTypeToStr(int type, int extendedType);
QString MCCheckStatusToStr(int value);
QString MCNotificationStatusToStr(int value);
QString MCStorageSizeToStr(int value);
