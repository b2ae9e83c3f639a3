#include "DamageNote.h"

#include "FileWrites.h"
#include "RegularFile.h"

#include <QFile>

namespace {

// A store's id and a reason are a line each.
constexpr qint64 MaxNoteSize = 64 * 1024;

QString NotePath(const QString &database)
{
    return database + QStringLiteral(".damage");
}

} // namespace

void DamageNote::Write(const QString &database, const QByteArray &storeId, const QString &reason)
{
    QString problem;
    SaveFileWhole(NotePath(database), storeId + '\n' + reason.toUtf8(), problem);
}

QString DamageNote::Read(const QString &database, const QByteArray &storeId)
{
    const QString path = NotePath(database);
    if (storeId.isEmpty() || !NameTaken(path))
        return {};
    QFile file(path);
    QString problem;
    if (!OpenRegularFile(file, MaxNoteSize, problem))
        return {};
    const QByteArray note = file.readAll();
    const qsizetype end = note.indexOf('\n');
    if (end < 0 || note.left(end) != storeId)
        return {};
    return QString::fromUtf8(note.mid(end + 1));
}

bool DamageNote::Present(const QString &database)
{
    return NameTaken(NotePath(database));
}

void DamageNote::Remove(const QString &database)
{
    QFile::remove(NotePath(database));
}
