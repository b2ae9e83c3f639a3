#include "RegisterHold.h"

#include "ResultCodes.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int OpenLock(const QString &statePath)
{
    return ::open(QFile::encodeName(TRegisterHold::PathBeside(statePath)).constData(),
                  O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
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
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(handle);
        if (error == EWOULDBLOCK)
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
    ::flock(FHandle, LOCK_UN);
    ::close(FHandle);
    FHandle = -1;
}

bool TRegisterHold::HeldElsewhere(const QString &statePath)
{
    const int handle = OpenLock(statePath);
    if (handle < 0)
        return false;
    const bool busy = ::flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(handle);
    return busy;
}
