#pragma once

class QPlainTextEdit;
class QWidget;

// How a page's memo is written to a text file.
struct TMemoFileFormat
{
    bool Ansi = true;  // the system's 8-bit code page (Windows-1251); else UTF-8
    bool CRLF = true;  // line ends CR LF; else LF
};

// Asks for a file name (default extension ".txt", filters "*.txt" and "*.*", asking before it
// overwrites) and writes the memo's lines there, whole or not at all. Nothing happens when the user
// cancels; a file that cannot be written raises an error naming it.
void SaveMemoAs(QWidget *page, const QPlainTextEdit *memo, const TMemoFileFormat &format = {});
