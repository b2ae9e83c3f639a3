/*
 * Keeps the fiscal storage's archive as one checksummed JSON line per document and appends only
 * the documents past those already written. Read checks the first count lines and records the
 * path, count and byte size they cover. Append writes from that size onward. Open truncates away
 * anything past FSize once for each handle it opens, so stale or partly written lines are removed
 * before new ones are added. A change of path, or an archive that shrank, makes the next append
 * start again.
 */
#include "ArchiveFile.h"

#include "CheckedLine.h"
#include "FileWrites.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

QByteArray Line(const TArchivedDocument &document)
{
    // Compact JSON keeps each document on a single line, so a line and a document match one to
    // one.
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
    // Forgetting first means a failed read leaves nothing known, and the next append rewrites the
    // file from its start.
    Forget();
    QFile file(path);
    QList<TArchivedDocument> read;
    qint64 size = 0;
    // With a count of 0 the file is never opened, so the loop is skipped. With a count above 0 and
    // no file open, the first empty read reports the file as damaged.
    if (count > 0 && NameTaken(path) && !OpenRegularFile(file, std::numeric_limits<qint64>::max(), problem)) {
        problem = QStringLiteral("the archive %1 cannot be read: %2").arg(path, problem);
        return TFileRead::Unreadable;
    }
    while (read.size() < count) {
        const QByteArray line = file.isOpen() ? file.readLine() : QByteArray();
        if (line.isEmpty()) {
            // With a count of 3, a file holding 2 whole lines ends here as "2 of the 3".
            problem = QStringLiteral("the archive %1 holds %2 of the %3 documents saved").arg(path).arg(read.size()).arg(count);
            return TFileRead::Damaged;
        }
        TArchivedDocument document;
        if (!ReadLine(line, document)) {
            problem = QStringLiteral("the archive %1 is damaged at its document %2").arg(path).arg(read.size() + 1);
            return TFileRead::Damaged;
        }
        read.append(document);
        // FSize adds up only the counted lines, so any lines after them fall past FSize and Open
        // cuts them off.
        size += line.size();
    }
    documents = read;
    FPath = path;
    FCount = count;
    FSize = size;
    return TFileRead::Read;
}

void TArchiveFile::Restart()
{
    FCount = 0;
    FSize = 0;
    // Clearing FCut makes the next Open truncate the file to zero bytes on a handle that is
    // already open.
    FCut = false;
}

bool TArchiveFile::Open(QString &problem)
{
    if (FHandle < 0) {
        // FCut is reset on every new handle, so a file closed and reopened is truncated to FSize
        // again.
        FHandle = ::open(QFile::encodeName(FPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        FCut = false;
        if (FHandle < 0) {
            problem = qt_error_string(errno);
            return false;
        }
    }
    // Lines past the documents held were written by a change never kept (or by an old storage).
    if (!FCut && ::ftruncate(FHandle, FSize) != 0) {
        problem = qt_error_string(errno);
        return false;
    }
    FCut = true;
    return true;
}

bool TArchiveFile::Append(const QString &path, const QList<TArchivedDocument> &archive, bool sync, QString &problem)
{
    if (path != FPath) {
        Forget();
        FPath = path;
    }
    if (archive.size() < FCount)
        Restart();
    // Nothing new and no sync requested means nothing to do. With sync, the file is still opened
    // and flushed even if no lines are added.
    if (archive.size() == FCount && !sync)
        return true;
    if (!Open(problem))
        return false;
    QByteArray lines;
    for (qsizetype i = FCount; i < archive.size(); ++i)
        lines += Line(archive[i]);
    if (!WriteAt(FHandle, FSize, lines, problem)) {
        // A line written in part is no document: the next append starts where the last whole one ended.
        FCut = false;
        return false;
    }
    // On the disk before the state that counts these documents replaces the one that did not.
    if (sync && !SyncData(FHandle, problem))
        return false;
    // The count and size move forward only after the write, and any sync, succeed, so a failure
    // leaves the next append writing from the old end.
    FCount = int(archive.size());
    FSize += lines.size();
    return true;
}

void TArchiveFile::Close()
{
    if (FHandle >= 0)
        ::close(FHandle);
    // Close keeps the path, count and size, so a later Append reopens the same file and continues
    // from FSize.
    FHandle = -1;
}

void TArchiveFile::Forget()
{
    Close();
    FPath.clear();
    Restart();
}
