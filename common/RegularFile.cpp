#include "RegularFile.h"

#include "gnugettext.h"

#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool OpenRegularFile(QFile &file, qint64 maxSize, QString &problem)
{
    // Opened without waiting, then looked at: a FIFO opened the usual way blocks until a writer comes,
    // and a name looked at before opening may be swapped for another file in between.
    const int handle = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? GetRes("это папка") : GetRes("это не обычный файл");
        ::close(handle);
        return false;
    }
    if (info.st_size > maxSize) {
        problem = GetRes("файл слишком большой") + QStringLiteral(" (> %1)").arg(QLocale(QLocale::Russian).toString(maxSize));
        ::close(handle);
        return false;
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        problem = file.errorString();
        ::close(handle);
        return false;
    }
    return true;
}

bool NameTaken(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QString SetAside(const QString &path, const QString &suffix, QString *problem)
{
    const QString first = path + suffix;
    QString aside = first;
    for (int copy = 2; NameTaken(aside); ++copy)
        aside = first + QStringLiteral(".%1").arg(copy);
    // Renamed in place, never copied: a copy half made is no copy. A name taken meanwhile is not
    // written over.
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(aside);
    int moved = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL && !NameTaken(aside))
        moved = ::rename(from.constData(), to.constData());  // a file system without the flag
    if (moved == 0)
        return aside;
    if (problem)
        *problem = qt_error_string(errno);
    return QString();
}
