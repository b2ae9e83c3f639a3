#pragma once

#include <QStringList>

class QPlainTextEdit;
class QWidget;

// How a page's memo is written to a text file.
struct TMemoFileFormat
{
    bool Ansi = true;  // the system's 8-bit code page (Windows-1251); else UTF-8
    bool CRLF = true;  // line ends CR LF; else LF
};

// What the save dialog offers.
struct TMemoSaveDialog
{
    QString FileName;                                  // proposed; none when empty
    QString Suffix = QStringLiteral("txt");            // added to a name typed without one
    QStringList Filters = {QStringLiteral("*.txt"), QStringLiteral("*.*")};
};

// Asks for a file name (asking before it overwrites) and writes the memo's lines there, whole or not
// at all. Nothing happens when the user cancels; a file that cannot be written raises an error naming it.
void SaveMemoAs(QWidget *page, const QPlainTextEdit *memo, const TMemoFileFormat &format = {},
                const TMemoSaveDialog &dialog = {});
