#include "DamageNote.h"

#include "FileWrites.h"
#include "RegularFile.h"
#include "Sqlite.h"

#include <QFile>

namespace {

// A store's id, a reason and the database's digest are a line each.
constexpr qint64 MaxNoteSize = 64 * 1024;
// The line that names the database's bytes; a note of an earlier version has none, and names the
// store alone.
const QByteArray DigestLine = QByteArrayLiteral("file ");

QString NotePath(const QString &database)
{
    return database + QStringLiteral(".damage");
}

} // namespace

void DamageNote::Write(const TSqlite &db, const QString &database, const QByteArray &storeId, const QString &reason)
{
    QByteArray note = storeId + '\n' + reason.toUtf8();
    if (const QByteArray digest = db.FileDigest(); !digest.isEmpty())
        note += '\n' + DigestLine + digest;
    QString problem;
    SaveFileWhole(NotePath(database), note, problem);
}

QString DamageNote::Read(const TSqlite &db, const QString &database, const QByteArray &storeId, bool &other)
{
    other = false;
    const QString path = NotePath(database);
    if (!NameTaken(path))
        return {};
    QFile file(path);
    QString problem;
    // One that cannot be read as a note is no note, and left as it is.
    if (!OpenRegularFile(file, MaxNoteSize, problem))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    QByteArray digest;
    if (lines.size() > 2 && lines.last().startsWith(DigestLine))
        digest = lines.takeLast().mid(DigestLine.size());
    other = storeId.isEmpty() || lines.size() < 2 || lines.first() != storeId
            || (!digest.isEmpty() && db.FileDigest() != digest);
    if (other)
        return {};
    return QString::fromUtf8(lines.mid(1).join('\n'));
}

void DamageNote::Remove(const QString &database)
{
    QFile::remove(NotePath(database));
}

QString DamageNote::OtherFilesText(const QString &database)
{
    return QStringLiteral("Отметка о повреждении %1 сделана о других файлах, которых на месте уже нет, и удалена; "
                          "ККТ работает с %2.")
        .arg(NotePath(database), database);
}
