#include "DriverTypes.h"

#include <QDir>
#include <QStandardPaths>

QString GetUserKovrantPath()
{
#ifdef Q_OS_WIN
    // The roaming folder, where the driver keeps its own settings; Qt's generic data folder is the local one.
    const QString base = qEnvironmentVariable("APPDATA");
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    const QString path = QDir::cleanPath(base + QStringLiteral("/Kovrant/Tarvin"));
    QDir().mkpath(path);
    return QDir::toNativeSeparators(path);
}
