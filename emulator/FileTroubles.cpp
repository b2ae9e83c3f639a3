#include "FileTroubles.h"

#include "MessageBoxes.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QFile>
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
    if (!app) {
        MessageBoxes().ShowError(nullptr, text);
        return;
    }
    QMetaObject::invokeMethod(app, [text] { MessageBoxes().ShowError(nullptr, text); }, Qt::QueuedConnection);
}

void FileTroubles::Mended(const QString &path)
{
    QMutexLocker lock(&Lock);
    Reported.remove(path);
}

QString FileTroubles::SetAside(const QString &damaged)
{
    const QString first = damaged + QStringLiteral(".damaged");
    QString aside = first;
    for (int copy = 2; NameTaken(aside); ++copy)
        aside = first + QStringLiteral(".%1").arg(copy);
    QFile::rename(damaged, aside);
    return aside;
}
