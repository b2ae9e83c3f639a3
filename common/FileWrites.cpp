#include "FileWrites.h"

#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {

// Writes all of `data` to the open file `handle` at `offset`; false with the reason when the system
// would not take it whole.
bool WriteAt(int handle, qint64 offset, const QByteArray &data, QString &problem)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t written = ::pwrite(handle, data.constData() + done, size_t(data.size() - done), off_t(offset + done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            problem = qt_error_string(written < 0 ? errno : ENOSPC);
            return false;
        }
        done += written;
    }
    return true;
}

// What was written to the open file `handle` is on the disk; false with the reason.
bool SyncData(int handle, QString &problem)
{
    if (::fdatasync(handle) == 0)
        return true;
    problem = qt_error_string(errno);
    return false;
}

} // namespace

bool SaveFileWhole(const QString &fileName, const QByteArray &data, QString &problem)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        problem = file.errorString();
        return false;
    }
    // Straight to the new file's handle, past QSaveFile's buffer: every write's own result is seen.
    if (!WriteAt(file.handle(), 0, data, problem) || !SyncData(file.handle(), problem))
        return false;  // never committed: the new file is removed, the old one stays
    if (!file.commit()) {
        problem = file.errorString();
        return false;
    }
    return true;
}
