/*
 * Report remembers each path under a lock and queues its error box to the application object's
 * thread. Mended forgets the path, so a later Report shows a box again.
 */
#include "FileTroubles.h"

#include "MessageBoxes.h"
#include "QueuedCall.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>

namespace {

QMutex Lock;
QSet<QString> Reported;

} // namespace

void FileTroubles::Report(const QString &path, const QString &text)
{
    {
        QMutexLocker lock(&Lock);
        if (Reported.contains(path))
            return;
        Reported.insert(path);
    }
    QCoreApplication *const app = QCoreApplication::instance();
    // With no application object there is no loop to queue to, so the box is shown on the calling
    // thread.
    if (!app) {
        MessageBoxes().ShowError(nullptr, text);
        return;
    }
    QueueCall(app, [text] { MessageBoxes().ShowError(nullptr, text); });
}

void FileTroubles::Mended(const QString &path)
{
    QMutexLocker lock(&Lock);
    Reported.remove(path);
}

