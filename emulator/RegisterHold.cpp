/*
 * Guards a register's saved state with a lock file beside it. Take opens or creates the file and
 * places a write lock over its whole length, and the lock lasts until Release closes the
 * descriptor. The lock belongs to the open file description, so it conflicts with any other
 * opening of the file, in this process or another. HeldElsewhere only probes with a fresh
 * read-only descriptor and never creates the file.
 */
#include "RegisterHold.h"

#include "ResultCodes.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int OpenLock(const QString &statePath)
{
    return ::open(QFile::encodeName(TRegisterHold::PathBeside(statePath)).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                  0644);
}

// The whole file, written: what one holder has and every other is refused.
struct flock WholeFile()
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

} // namespace

QString TRegisterHold::PathBeside(const QString &statePath)
{
    return statePath + QStringLiteral(".lock");
}

int TRegisterHold::Take(const QString &statePath, QString &problem)
{
    if (Held())
        return 0;
    const int handle = OpenLock(statePath);
    if (handle < 0) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
        return ResultCode::PortUnavailable;
    }
    struct flock lock = WholeFile();
    // F_OFD_SETLK does not wait: a conflicting lock fails at once with EAGAIN or EACCES, which is
    // read as another holder.
    if (::fcntl(handle, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        ::close(handle);
        if (error == EAGAIN || error == EACCES)
            return ResultCode::PortBusy;
        problem = QString::fromLocal8Bit(std::strerror(error));
        return ResultCode::PortUnavailable;
    }
    FHandle = handle;
    return 0;
}

void TRegisterHold::Release()
{
    if (FHandle < 0)
        return;
    // Closing the lock's only descriptor lets it go.
    ::close(FHandle);
    FHandle = -1;
}

bool TRegisterHold::HeldElsewhere(const QString &statePath)
{
    const int handle = ::open(QFile::encodeName(PathBeside(statePath)).constData(), O_RDONLY | O_CLOEXEC);
    // No lock file yet means nobody has taken it.
    if (handle < 0)
        return false;
    struct flock lock = WholeFile();
    const bool held = ::fcntl(handle, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(handle);
    return held;
}
