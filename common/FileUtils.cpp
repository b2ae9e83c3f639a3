/*
 * Reads and writes the programs' files: ReadFileData loads a size-limited regular file,
 * DecodeTextLines and DecodeUtf8OrAnsi turn its bytes into text by byte-order mark or UTF-8
 * validity, SplitTextLines breaks the text into lines, and WriteTextLines encodes lines and hands
 * the bytes to WriteFileData, which replaces the file whole. Every failure raises Exception naming
 * the file.
 */
#include "FileUtils.h"

#include "Exceptions.h"
#include "FileWrites.h"
#include "gnugettext.h"

#include "CodePage.h"
#include "RegularFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

[[noreturn]] void RaiseReadError(const QString &fileName, const QString &reason)
{
    throw Exception(GetRes("Ошибка чтения файла") + QStringLiteral(" \"") + fileName + QStringLiteral("\": ") + reason);
}

} // namespace

QByteArray ReadFileData(const QString &fileName, qint64 maxSize)
{
    QFile file(fileName);
    QString reason;
    // The file is checked and opened before any byte is read; a refusal carries its reason into
    // the message.
    if (!OpenRegularFile(file, maxSize, reason))
        RaiseReadError(fileName, reason);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseReadError(fileName, file.errorString());
    // Grown since it was looked at.
    if (data.size() > maxSize)
        RaiseReadError(fileName, GetRes("файл слишком большой"));
    return data;
}

QStringList SplitTextLines(const QString &text)
{
    // By hand rather than by a pattern: a large file splits several times faster.
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        if (ch != u'\r' && ch != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR followed by LF is one break: "a\r\nb" gives "a" and "b", while "a\r\rb" gives "a", ""
        // and "b".
        if (ch == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Only a non-empty tail is added, so "a\n" gives just "a" and an empty text gives no lines.
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString DecodeUtf8OrAnsi(const QByteArray &data)
{
    if (data.startsWith(Utf8Bom))
        return QString::fromUtf8(data.mid(3));
    // A stateless decoder flags any invalid sequence; the whole data is then read in the code page
    // instead.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(data);
    return utf8.hasError() ? AnsiToString(data) : text;
}

QStringList DecodeTextLines(const QByteArray &data)
{
    QString text;
    if (data.startsWith(Utf8Bom))
        text = QString::fromUtf8(data.mid(3));
    else if (data.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringConverter::Utf16LE).decode(data.mid(2));
    else if (data.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringConverter::Utf16BE).decode(data.mid(2));
    else
        text = AnsiToString(data);
    return SplitTextLines(text);
}

QStringList ReadTextLines(const QString &fileName, qint64 maxSize)
{
    return DecodeTextLines(ReadFileData(fileName, maxSize));
}

void WriteTextLines(const QString &fileName, const QStringList &lines, bool ansi, bool crlf)
{
    const QByteArray lineEnd = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray data;
    for (const QString &line : lines)
        data += (ansi ? StringToAnsi(line) : line.toUtf8()) + lineEnd;
    WriteFileData(fileName, data);
}

void WriteFileData(const QString &fileName, const QByteArray &data)
{
    QString problem;
    if (!SaveFileWhole(fileName, data, problem))
        throw Exception(GetRes("Ошибка записи файла: ") + fileName);
}
