#include "LogFile.h"

#include "CodePage.h"
#include "Exceptions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <atomic>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

// The system's id of the calling thread, the one a debugger and the process list show; elsewhere a number
// of the log's own, given to each thread on its first line.
qint64 CurrentThreadId()
{
#ifdef Q_OS_LINUX
    return gettid();
#else
    static std::atomic<qint64> next{1};
    thread_local const qint64 id = next++;
    return id;
#endif
}

QString TimeStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return QString::asprintf("%.2d.%.2d.%.4d %.2d:%.2d:%.2d.%.3d", date.day(), date.month(), date.year(),
                             time.hour(), time.minute(), time.second(), time.msec());
}

QString ErrorMessage(const std::exception &e)
{
    if (const auto *known = dynamic_cast<const Exception *>(&e))
        return known->Message;
    return QString::fromLocal8Bit(e.what());
}

} // namespace

TLogFile::~TLogFile()
{
    Close();
}

QString TLogFile::FileName() const
{
    std::lock_guard lock(FLock);
    return FFileName;
}

void TLogFile::SetFileName(const QString &value)
{
    std::lock_guard lock(FLock);
    if (value == FFileName)
        return;
    FFile.close();
    FFileName = value;
}

bool TLogFile::Enabled() const
{
    std::lock_guard lock(FLock);
    return FEnabled;
}

void TLogFile::SetEnabled(bool value)
{
    std::lock_guard lock(FLock);
    if (value == FEnabled)
        return;
    FEnabled = value;
    FFile.close();
}

int TLogFile::MaxFileSize() const
{
    std::lock_guard lock(FLock);
    return FMaxFileSize;
}

void TLogFile::SetMaxFileSize(int value)
{
    std::lock_guard lock(FLock);
    FMaxFileSize = value;
}

int TLogFile::MaxFileCount() const
{
    std::lock_guard lock(FLock);
    return FMaxFileCount;
}

void TLogFile::SetMaxFileCount(int value)
{
    std::lock_guard lock(FLock);
    FMaxFileCount = value;
}

void TLogFile::Trace(const QString &text)
{
    Write("[TRACE] ", text);
}

void TLogFile::Info(const QString &text)
{
    Write("[ INFO] ", text);
}

void TLogFile::Error(const QString &text)
{
    Write("[ERROR] ", text);
}

void TLogFile::Error(const QString &text, const std::exception &e)
{
    Write("[ERROR] ", text + QLatin1Char(' ') + ErrorMessage(e));
}

void TLogFile::Debug(const QString &text)
{
    Write("[DEBUG] ", text);
}

void TLogFile::Close()
{
    std::lock_guard lock(FLock);
    FFile.close();
}

QString TLogFile::NumberedFileName(const QString &fileName, int number)
{
    return fileName + QLatin1Char('.') + QString::number(number) + QStringLiteral(".log");
}

void TLogFile::Write(const char *tag, const QString &text)
{
    // Formatting stays outside the lock; a switched-off log costs no more than this look.
    if (!Enabled())
        return;
    try {
        const QString line = QStringLiteral("[%1] [%2] ").arg(TimeStamp(), QString::asprintf("%.8lld", CurrentThreadId()))
                             + QLatin1String(tag) + text + QStringLiteral("\r\n");
        const QByteArray bytes = StringToAnsi(line);

        std::lock_guard lock(FLock);
        if (!FEnabled || !OpenFile())
            return;
        FFile.write(bytes);
        FFile.flush();
        if (FMaxFileSize > 0 && FFile.size() > FMaxFileSize * MegaByte)
            RollOver();
    } catch (...) {
        // A log that cannot be written loses its line, never the caller's operation.
    }
}

// Under the lock.
bool TLogFile::OpenFile()
{
    if (FFile.isOpen())
        return true;
    if (FFileName.isEmpty())
        return false;
    // Only the log's own folder is made: a missing parent above it means a mistyped path, not a new tree.
    const QFileInfo info(FFileName);
    if (!info.dir().exists())
        QDir().mkdir(info.absolutePath());
    FFile.setFileName(FFileName);
    return FFile.open(QIODevice::WriteOnly | QIODevice::Append);
}

// Under the lock, with the file open.
void TLogFile::RollOver()
{
    if (FMaxFileCount <= 0)
        return;
    QFile::remove(NumberedFileName(FFileName, FMaxFileCount));
    for (int number = FMaxFileCount - 1; number >= 1; --number) {
        const QString older = NumberedFileName(FFileName, number);
        if (QFile::exists(older))
            QFile::rename(older, NumberedFileName(FFileName, number + 1));
    }
    FFile.close();
    QFile::rename(FFileName, NumberedFileName(FFileName, 1));
    // Appending: should the rename have failed, the log keeps its lines rather than losing them.
    FFile.setFileName(FFileName);
    FFile.open(QIODevice::WriteOnly | QIODevice::Append);
}

TLogFile &GlobalLogger()
{
    // Never destroyed: a thread that logs while the program ends still finds it.
    static TLogFile *const logger = new TLogFile;
    return *logger;
}

void FreeLogFile()
{
    GlobalLogger().Close();
}
