#pragma once

#include "TagDictionary.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A document's TLV as the storage keeps it, read: its tags one after another, one of them found, a
// number's value, a value as the storage's text shows it.

// The storage's documents nest structures three deep: its totals counters, in them the correction
// receipts' and in those each type's (an item, and in it its agent's or supplier's data or its fraction,
// go two deep). The TLV a receipt is sent may nest them as deep as its bytes allow, which no text shows
// or walk follows: one line for each level would grow the text with the square of its bytes, and the
// walk's recursion past the stack.
inline constexpr int DeepestStructure = 3;

// The whole TLV (tag, length, value) of the first tag `number` in a document's TLV; empty when the
// document has none.
QByteArray FindTagTLV(const QByteArray &tlv, int number);
// Whether the TLV carries tag `number` at its top or among the members of a structure (an item's), down
// to the depth the storage's documents nest structures.
bool CarriesTag(const QByteArray &tlv, int number);
// Each top-level tag of a TLV in order, its number and value; a tag cut short ends the walk.
void VisitTags(const QByteArray &tlv, const std::function<void(int, const QByteArray &)> &visit);
// A number's value as the storage keeps it (a byte, a 32-bit number, a VLN): little-endian, up to 8 bytes.
quint64 TagValueNumber(const QByteArray &value);

// A text as its characters; a control character, which no line shows, written out as "<0x1D>".
QString ShownText(const QByteArray &value);
// A value as the storage's text shows a tag of the kind; its bytes in hex where they do not make one.
QString ShownValue(TTagShown shown, const QByteArray &value);
