#pragma once

#include <QByteArray>

// A line of a file the register appends to: its text, a blank, the CRC-32 of the text in eight hex
// digits, and a line feed. A line torn by a write that never finished, or changed since, fails its check.
namespace CheckedLine {
QByteArray Make(const QByteArray &text);
// The text of a whole line whose check holds; false otherwise.
bool Read(const QByteArray &line, QByteArray &text);
}
