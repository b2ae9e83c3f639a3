#include "CodePage.h"
#include "Exceptions.h"
#include "FileUtils.h"
#include "FuzzSupport.h"
#include "PrintMemo.h"

#include <QTemporaryDir>

namespace {

// No line holds a break, each followed by one splits back the same, and the text lost nothing but its
// breaks to them.
void CheckLines(const QString &text, const QStringList &lines)
{
    qsizetype characters = 0;
    QString rejoined;
    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
        characters += line.size();
        rejoined += line + QStringLiteral("\r\n");
    }
    FUZZ_CHECK(characters == text.size() - text.count(QLatin1Char('\r')) - text.count(QLatin1Char('\n')));
    FUZZ_CHECK(SplitTextLines(rejoined) == lines);
}

// The lines as a text edit gives them back: its plain text has a no-break space as a space, and the
// separators of lines and paragraphs, and the marks of frames, as line breaks.
QStringList AsEdited(const QStringList &lines)
{
    QString text = lines.join(QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    for (const char16_t separator : {u'\x2028', u'\x2029', u'\xFDD0', u'\xFDD1'})
        text.replace(QChar(separator), QLatin1Char('\n'));
    QStringList edited = SplitTextLines(text);
    // A last line left empty is a line still, which the split of the joined text drops.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        edited << QString();
    return edited;
}

} // namespace

// A text file's bytes, as the print memo loads it and as the programs' text files are decoded. Text
// that is UTF-8 is taken as such, else every byte is a character of Windows-1251, nothing lost either
// way; lines lose only their breaks; lines of an 8-bit file are written and read back the same. The
// memo takes the file's lines, or refuses a text past its length with the documented error and stays
// as it was; what it took is saved and loaded again the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    EnsureFuzzApplication();
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray utf8Mark("\xEF\xBB\xBF");

    const QString text = DecodeUtf8OrAnsi(bytes);
    if (bytes.startsWith(utf8Mark)) {
        FUZZ_CHECK(text.size() <= bytes.size() - 3);
        // Qt's decoding drops a second mark (a no-break space of width zero) as a mark too.
        const QByteArray rest = bytes.mid(3);
        if (rest.isValidUtf8())
            FUZZ_CHECK(text.toUtf8() == rest || utf8Mark + text.toUtf8() == rest);
    } else if (bytes.isValidUtf8()) {
        FUZZ_CHECK(text.toUtf8() == bytes);
    } else {
        FUZZ_CHECK(text.size() == bytes.size() && StringToAnsi(text) == bytes);
    }
    CheckLines(text, SplitTextLines(text));

    const QString path = dir.filePath(QStringLiteral("text.txt"));
    WriteInputFile(path, data, size);
    const QStringList lines = ReadTextLines(path, qint64(size));
    FUZZ_CHECK(lines == DecodeTextLines(bytes));
    if (size > 0) {
        bool refused = false;
        try {
            ReadTextLines(path, qint64(size) - 1);
        } catch (const Exception &) {
            refused = true;
        }
        FUZZ_CHECK(refused);
    }
    if (!bytes.startsWith(utf8Mark) && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")) {
        CheckLines(AnsiToString(bytes), lines);
        const QString written = dir.filePath(QStringLiteral("written.txt"));
        WriteTextLines(written, lines);
        FUZZ_CHECK(ReadTextLines(written, qint64(size) * 2 + 2) == lines);
    }

    const QString before = QStringLiteral("before");
    TPrintMemo memo(QStringLiteral("memo"));
    memo.setPlainText(before);
    // The least text that holds the file's lines, a break between two and after an empty last one.
    const QStringList fileLines = SplitTextLines(text);
    qsizetype least = fileLines.size() - 1 + (!fileLines.isEmpty() && fileLines.constLast().isEmpty());
    for (const QString &line : fileLines)
        least += line.size();
    try {
        memo.LoadFromFile(path);
    } catch (const Exception &error) {
        FUZZ_CHECK(error.Message.startsWith(QStringLiteral("Ошибка чтения файла \"") + path + QStringLiteral("\": ")));
        FUZZ_CHECK(least > TPrintMemo::MaxLength);
        FUZZ_CHECK(memo.toPlainText() == before);
        return 0;
    }
    FUZZ_CHECK(memo.toPlainText().size() <= TPrintMemo::MaxLength);
    FUZZ_CHECK(memo.Lines() == AsEdited(fileLines));

    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    memo.SaveToFile(saved);
    TPrintMemo again(QStringLiteral("again"));
    again.LoadFromFile(saved);
    FUZZ_CHECK(again.toPlainText() == memo.toPlainText() && again.Lines() == memo.Lines());
    return 0;
}
