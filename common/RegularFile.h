#pragma once

#include <QFile>
#include <QString>

// Opens `file` for reading only when its name leads to a regular file (a link to one is followed) of at
// most `maxSize` bytes. A folder, a FIFO, a device, a link that leads nowhere, a larger file or one the
// user may not read gives false with the reason, in the user's words; a FIFO is never waited on.
bool OpenRegularFile(QFile &file, qint64 maxSize, QString &problem);

// Whether a file, a link or anything else has this name (a link that leads nowhere counts).
bool NameTaken(const QString &path);

// Moves a file out of the way under the first name free of "<name><suffix>", "<name><suffix>.2" and on,
// so every copy set aside before is kept. Its new name; empty when it could not be moved, with the
// reason in `problem`.
QString SetAside(const QString &path, const QString &suffix, QString *problem = nullptr);
// A damaged file so, as "<name>.damaged".
inline QString SetAsideDamaged(const QString &path, QString *problem = nullptr)
{
    return SetAside(path, QStringLiteral(".damaged"), problem);
}
