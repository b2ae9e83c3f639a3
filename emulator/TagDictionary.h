#pragma once

// The tags the emulated storage knows: what it tells of a tag, and how its documents name one.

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

// How a document's text shows a tag's value: a text as itself, a number, its bytes, a sum in kopecks as
// roubles, a quantity with its own decimals, a moment as its date and time, a structure as its members on
// lines of their own, a fiscal sign as the number its last four bytes make, most significant first.
enum class TTagShown { Text, Number, Bytes, Money, Fvln, UnixTime, Structure, FiscalSign };

struct TTagName
{
    int Number;
    TTagShown Shown;
    const char *Name;
};

// The name a document's text gives the tag, or nullptr for one it shows by its number alone.
const TTagName *FindTagName(int number);
