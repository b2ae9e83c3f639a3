#pragma once

#include <QStandardPaths>
#include <QTemporaryDir>

// Points the user's data folder (XDG_DATA_HOME) at a folder not yet made in a fresh temporary
// directory, for its lifetime. Qt's test mode, which another test class may have left on, would
// ignore it.
class TTempDataHome
{
public:
    TTempDataHome()
        : FPrevious(qgetenv("XDG_DATA_HOME")), FHadPrevious(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
          FTestMode(QStandardPaths::isTestModeEnabled())
    {
        qputenv("XDG_DATA_HOME", Path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(false);
    }
    ~TTempDataHome()
    {
        QStandardPaths::setTestModeEnabled(FTestMode);
        if (FHadPrevious)
            qputenv("XDG_DATA_HOME", FPrevious);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    TTempDataHome(const TTempDataHome &) = delete;
    TTempDataHome &operator=(const TTempDataHome &) = delete;

    QString Path() const { return FDir.path() + QStringLiteral("/data"); }

private:
    QTemporaryDir FDir;
    QByteArray FPrevious;
    bool FHadPrevious;
    bool FTestMode;
};
