#pragma once

struct TRegParams;

// When the registration writes the texts that are not always written: the automat's number in automatic
// mode, the operator's server for a register linked to the operator, the marking server for format 1.2.
bool AutomaticMode(const TRegParams &p);
bool LinkedToOperator(const TRegParams &p);
bool WithMarking(const TRegParams &p);

// Refuses, before the registration writes its first table, a text it would write that is longer than
// the register keeps in its field (the register answers 51 to it only after the tables before it are
// written): "Некорректное значение в поле "<caption>"" naming the page field it was typed in, or, in
// client-firm mode for a text of the parameter file, the file's own error for a bad value. The sizes
// are asked of the connected register, so they hold for every model and table layout.
void CheckRegistrationTexts(const TRegParams &params, bool newLayout, bool zeltMode);
