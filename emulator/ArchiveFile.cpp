#include "ArchiveFile.h"

#include "CheckedLine.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

QByteArray Line(const TArchivedDocument &document)
{
    return CheckedLine::Make(QJsonDocument(document.ToJson()).toJson(QJsonDocument::Compact));
}

// The document a whole line holds; false when the line is torn or damaged.
bool ReadLine(const QByteArray &line, TArchivedDocument &document)
{
    QByteArray text;
    if (!CheckedLine::Read(line, text))
        return false;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text, &error);
    return error.error == QJsonParseError::NoError && json.isObject()
           && TArchivedDocument::FromJson(json.object(), document);
}

} // namespace

QString TArchiveFile::PathBeside(const QString &statePath)
{
    const QFileInfo state(statePath);
    return state.dir().filePath(state.completeBaseName() + QStringLiteral(".archive"));
}

TFileRead TArchiveFile::Read(const QString &path, int count, QList<TArchivedDocument> &documents, QString &problem)
{
    QFile file(path);
    QList<TArchivedDocument> read;
    qint64 size = 0;
    if (count > 0 && NameTaken(path) && !OpenRegularFile(file, std::numeric_limits<qint64>::max(), problem)) {
        problem = QStringLiteral("the archive %1 cannot be read: %2").arg(path, problem);
        return TFileRead::Unreadable;
    }
    while (read.size() < count) {
        const QByteArray line = file.isOpen() ? file.readLine() : QByteArray();
        if (line.isEmpty()) {
            problem = QStringLiteral("the archive %1 holds %2 of the %3 documents saved").arg(path).arg(read.size()).arg(count);
            return TFileRead::Damaged;
        }
        TArchivedDocument document;
        if (!ReadLine(line, document)) {
            problem = QStringLiteral("the archive %1 is damaged at its document %2").arg(path).arg(read.size() + 1);
            return TFileRead::Damaged;
        }
        read.append(document);
        size += line.size();
    }
    documents = read;
    FPath = path;
    FCount = count;
    FSize = size;
    return TFileRead::Read;
}

bool TArchiveFile::Append(const QString &path, const QList<TArchivedDocument> &archive, bool sync, QString *problem)
{
    QFile file(path);
    // A file not ours, or one cut short behind our back, is written whole from what the register holds.
    if (path != FPath || archive.size() < FCount || file.size() < FSize) {
        FPath = path;
        FCount = 0;
        FSize = 0;
    } else if (FCount == archive.size()) {
        return !sync || Sync(path, problem);
    }
    QByteArray lines;
    for (qsizetype i = FCount; i < archive.size(); ++i)
        lines += Line(archive[i]);
    const qint64 end = FSize + lines.size();
    // What lies past the documents held is dropped: lines of a save whose state never followed.
    const bool written = file.open(QIODevice::ReadWrite) && file.seek(FSize) && file.write(lines) == lines.size()
                         && file.flush() && (file.size() == end || file.resize(end));
    QString reason = written ? QString() : file.errorString();
    // On the disk before the state that counts these documents replaces the one that did not.
    if (written && sync && ::fdatasync(file.handle()) != 0)
        reason = qt_error_string();
    if (!reason.isEmpty()) {
        if (problem)
            *problem = reason;
        return false;
    }
    FCount = int(archive.size());
    FSize = end;
    return true;
}

bool TArchiveFile::Sync(const QString &path, QString *problem)
{
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = handle >= 0 && ::fdatasync(handle) == 0;
    if (!synced && problem)
        *problem = qt_error_string();
    if (handle >= 0)
        ::close(handle);
    return synced;
}
