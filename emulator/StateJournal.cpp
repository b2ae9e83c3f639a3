/*
 * Keeps a journal file of checked JSON lines, each holding the state's values that differ from one
 * write of the state file. On load, the last line matching that write is folded back in. Apply
 * merges the journal and records in FEnd where the last whole line ends. Append and Clear write
 * through Open, which keeps one descriptor on FPath and, once per opening (FCut), truncates a torn
 * tail past FEnd. Without an earlier Apply, Open takes the file's size as the end.
 */
#include "StateJournal.h"

#include "CheckedLine.h"
#include "FileWrites.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How every line begins: a torn end begins so too.
const QByteArray LineStart = QByteArrayLiteral("{\"base\":");

} // namespace

QString TStateJournal::PathBeside(const QString &statePath)
{
    const QFileInfo state(statePath);
    // completeBaseName drops only the last suffix: /d/state.json becomes /d/state.journal.
    return state.dir().filePath(state.completeBaseName() + QStringLiteral(".journal"));
}

bool TStateJournal::Open(const QString &path, QString &problem)
{
    if (path != FPath) {
        Forget();
        FPath = path;
    }
    if (FHandle < 0) {
        FHandle = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // A fresh descriptor has not yet cut anything past FEnd.
        FCut = false;
        if (FHandle < 0) {
            problem = qt_error_string(errno);
            return false;
        }
    }
    if (FEnd < 0) {
        // A journal never read here: its lines are taken as they are, the next one after them.
        struct stat info {};
        if (::fstat(FHandle, &info) != 0) {
            problem = qt_error_string(errno);
            return false;
        }
        FEnd = info.st_size;
        // The whole file counts as whole lines, so there is nothing past the end to cut.
        FCut = true;
    }
    // A torn end would swallow the next line into its check.
    if (!FCut && ::ftruncate(FHandle, FEnd) != 0) {
        problem = qt_error_string(errno);
        return false;
    }
    FCut = true;
    return true;
}

bool TStateJournal::Append(const QString &path, qint64 baseWrite, const QJsonObject &base, const QJsonObject &state,
                           bool sync, QString &problem)
{
    // Only keys of state are compared, and values equal to the state file's are left out.
    QJsonObject changed;
    for (auto it = state.constBegin(); it != state.constEnd(); ++it)
        if (base.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    const QByteArray line = CheckedLine::Make(
        QJsonDocument(QJsonObject{{"base", baseWrite}, {"values", changed}}).toJson(QJsonDocument::Compact));
    if (!Open(path, problem))
        return false;
    if (!WriteAt(FHandle, FEnd, line, problem)) {
        // FEnd stays put, and clearing FCut makes the next Open truncate the partial bytes before
        // the next write.
        FCut = false;
        return false;
    }
    if (sync && !SyncData(FHandle, problem))
        return false;
    FEnd += line.size();
    return true;
}

bool TStateJournal::Clear(const QString &path, QString &problem)
{
    if (path != FPath) {
        Forget();
        FPath = path;
    }
    // An end of 0 with FCut cleared makes Open truncate the file to nothing.
    FEnd = 0;
    FCut = false;
    return Open(path, problem);
}

void TStateJournal::Close()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

void TStateJournal::Forget()
{
    Close();
    FPath.clear();
    FEnd = -1;
}

TFileRead TStateJournal::Apply(const QString &path, qint64 baseWrite, QJsonObject &base, QString &problem)
{
    Forget();
    FPath = path;
    if (!NameTaken(path)) {
        FEnd = 0;
        return TFileRead::Read;
    }
    QFile file(path);
    if (!OpenRegularFile(file, std::numeric_limits<qint64>::max(), problem)) {
        problem = QStringLiteral("the journal %1 cannot be read: %2").arg(path, problem);
        return TFileRead::Unreadable;
    }
    QJsonObject last;
    qint64 end = 0;
    for (int number = 1; !file.atEnd(); ++number) {
        const QByteArray line = file.readLine();
        QByteArray text;
        // A last line without a newline that starts like a line, or is a prefix of the start such
        // as {"ba, is a cut-short write. Reading stops with end before it, so the next Open cuts
        // it off.
        if (!line.endsWith('\n') && (line.startsWith(LineStart) || LineStart.startsWith(line)))
            break;  // torn by a write that never finished
        if (!CheckedLine::Read(line, text)) {
            problem = QStringLiteral("the journal %1 is damaged at its line %2").arg(path).arg(number);
            return TFileRead::Damaged;
        }
        end += line.size();
        const QJsonObject json = QJsonDocument::fromJson(text).object();
        // Lines made against other writes are checked but ignored. Of the lines made against
        // baseWrite, the last wins. A line without a base reads as -1.
        if (json.value("base").toInteger(-1) == baseWrite)
            last = json.value("values").toObject();
    }
    if (file.error() != QFileDevice::NoError) {
        problem = QStringLiteral("the journal %1 cannot be read: %2").arg(path, file.errorString());
        return TFileRead::Unreadable;
    }
    // base is changed only once the whole file has read cleanly.
    for (auto it = last.constBegin(); it != last.constEnd(); ++it)
        base.insert(it.key(), it.value());
    FEnd = end;
    return TFileRead::Read;
}
