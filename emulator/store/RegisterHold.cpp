#include "RegisterHold.h"

#include "ResultCodes.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int BusyRetries = 3;
constexpr std::chrono::milliseconds BusyPause(1);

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
    // A hold let go an instant ago can still show for that instant while another looks at the file
    // (seen under load, a few times in millions of takes): a busy answer is asked again, briefly.
    for (int attempt = 0;; ++attempt) {
        if (::fcntl(handle, F_OFD_SETLK, &lock) == 0)
            break;
        const int error = errno;
        const bool busy = error == EAGAIN || error == EACCES;
        if (busy && attempt < BusyRetries) {
            std::this_thread::sleep_for(BusyPause);
            continue;
        }
        ::close(handle);
        if (busy)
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
    if (handle < 0)
        return false;
    struct flock lock = WholeFile();
    const bool held = ::fcntl(handle, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(handle);
    return held;
}
