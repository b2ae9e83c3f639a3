#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// All bytes of the file, a regular one of at most `maxSize` bytes. Raises Exception, naming the file
// and why, when it is no such file (a folder, a FIFO, a device, a larger file) or cannot be read.
QByteArray ReadFileData(const QString &fileName, qint64 maxSize);

// The lines of a text, ending at CR LF, LF or CR; a break at the very end opens no further line.
QStringList SplitTextLines(const QString &text);
// Text a user's editor wrote: UTF-8 with or without its byte-order mark, else (bytes that are no UTF-8)
// the system's 8-bit code page (Windows-1251).
QString DecodeUtf8OrAnsi(const QByteArray &data);
// Text as the programs' files hold it: a byte-order mark chooses UTF-8 or UTF-16, anything else is the
// system's 8-bit code page (Windows-1251), whatever the user's locale. Lines end at CR LF, LF or CR.
QStringList DecodeTextLines(const QByteArray &data);
// The lines of a text file of at most `maxSize` bytes; a larger file, anything but a regular file or a
// file that cannot be read raises Exception naming it, without reading it.
QStringList ReadTextLines(const QString &fileName, qint64 maxSize);
// Writes the bytes whole or not at all: a file already there stays as it was when writing fails. Raises
// Exception naming the file when it cannot be written.
void WriteFileData(const QString &fileName, const QByteArray &data);
// Writes the lines whole or not at all, each followed by CR LF (else LF), in the system's 8-bit code
// page (else UTF-8), no byte-order mark. Raises Exception naming the file when it cannot be written.
void WriteTextLines(const QString &fileName, const QStringList &lines, bool ansi = true, bool crlf = true);
