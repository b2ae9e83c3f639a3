#include "ArchiveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <array>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

constexpr std::array<quint32, 256> CrcTable = [] {
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        table[i] = crc;
    }
    return table;
}();

// CRC-32 of the line's text, as eight hex digits.
QByteArray Checksum(const QByteArray &text)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : text)
        crc = CrcTable[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    return QByteArray::number(~crc, 16).rightJustified(8, '0');
}

QByteArray Line(const TArchivedDocument &document)
{
    const QByteArray text = QJsonDocument(document.ToJson()).toJson(QJsonDocument::Compact);
    return text + ' ' + Checksum(text) + '\n';
}

// The document a whole line holds; false when the line is torn or damaged.
bool ReadLine(const QByteArray &line, TArchivedDocument &document)
{
    if (!line.endsWith('\n'))
        return false;
    const QByteArray body = line.chopped(1);
    const qsizetype blank = body.lastIndexOf(' ');
    if (blank < 0 || body.mid(blank + 1) != Checksum(body.left(blank)))
        return false;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(body.left(blank), &error);
    return error.error == QJsonParseError::NoError && json.isObject()
           && TArchivedDocument::FromJson(json.object(), document);
}

} // namespace

QString TArchiveFile::PathBeside(const QString &statePath)
{
    const QFileInfo state(statePath);
    return state.dir().filePath(state.completeBaseName() + QStringLiteral(".archive"));
}

bool TArchiveFile::Read(const QString &path, int count, QList<TArchivedDocument> &documents, QString &problem)
{
    QFile file(path);
    QList<TArchivedDocument> read;
    qint64 size = 0;
    if (count > 0 && !file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("the archive %1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    while (read.size() < count) {
        const QByteArray line = file.readLine();
        if (line.isEmpty()) {
            problem = QStringLiteral("the archive %1 holds %2 of the %3 documents saved").arg(path).arg(read.size()).arg(count);
            return false;
        }
        TArchivedDocument document;
        if (!ReadLine(line, document)) {
            problem = QStringLiteral("the archive %1 is damaged at its document %2").arg(path).arg(read.size() + 1);
            return false;
        }
        read.append(document);
        size += line.size();
    }
    documents = read;
    FPath = path;
    FCount = count;
    FSize = size;
    return true;
}

bool TArchiveFile::Append(const QString &path, const QList<TArchivedDocument> &archive, QString *problem)
{
    QFile file(path);
    // A file not ours, or one cut short behind our back, is written whole from what the register holds.
    if (path != FPath || archive.size() < FCount || file.size() < FSize) {
        FPath = path;
        FCount = 0;
        FSize = 0;
    } else if (FCount == archive.size()) {
        return true;
    }
    QByteArray lines;
    for (qsizetype i = FCount; i < archive.size(); ++i)
        lines += Line(archive[i]);
    const qint64 end = FSize + lines.size();
    // What lies past the documents held is dropped: lines of a save whose state never followed.
    const bool written = file.open(QIODevice::ReadWrite) && file.seek(FSize) && file.write(lines) == lines.size()
                         && file.flush() && (file.size() == end || file.resize(end));
    QString reason = written ? QString() : file.errorString();
#ifdef Q_OS_LINUX
    // On the disk before the state that counts these documents replaces the one that did not.
    if (written && ::fdatasync(file.handle()) != 0)
        reason = qt_error_string();
#endif
    if (!reason.isEmpty()) {
        if (problem)
            *problem = reason;
        return false;
    }
    FCount = int(archive.size());
    FSize = end;
    return true;
}
