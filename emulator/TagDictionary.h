#pragma once

// What the storage tells of a tag number: its value's type, its greatest length in bytes and its
// name. A part of the format's tags only, those the bench works with; one, the excise, of a type
// (4) that the bench's own list of types lacks.
struct TTagDescription
{
    int Number;
    int Type;
    int Length;
    const char *Text;
};

// The description of the number, or nullptr for a number the dictionary does not hold.
const TTagDescription *FindTagDescription(int number);
