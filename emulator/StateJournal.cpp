#include "StateJournal.h"

#include "CheckedLine.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <limits>

QString TStateJournal::PathBeside(const QString &statePath)
{
    const QFileInfo state(statePath);
    return state.dir().filePath(state.completeBaseName() + QStringLiteral(".journal"));
}

bool TStateJournal::Open(const QString &path, QString &problem)
{
    if (FFile.isOpen() && FFile.fileName() == path)
        return true;
    FFile.close();
    FFile.setFileName(path);
    if (FFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return true;
    problem = FFile.errorString();
    return false;
}

bool TStateJournal::Append(const QString &path, qint64 baseSerial, const QJsonObject &base, const QJsonObject &state,
                           QString &problem)
{
    QJsonObject changed;
    for (auto it = state.constBegin(); it != state.constEnd(); ++it)
        if (base.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    const QByteArray line = CheckedLine::Make(
        QJsonDocument(QJsonObject{{"base", baseSerial}, {"values", changed}}).toJson(QJsonDocument::Compact));
    if (!Open(path, problem))
        return false;
    const qint64 end = FFile.size();
    if (FFile.write(line) != line.size()) {
        problem = FFile.errorString();
        // A line written in part would swallow the next one into its check.
        FFile.resize(end);
        FFile.close();
        return false;
    }
    FHolds = true;
    return true;
}

bool TStateJournal::Clear(const QString &path, QString &problem)
{
    FHolds = false;
    if (!Open(path, problem))
        return false;
    if (FFile.resize(0))
        return true;
    problem = FFile.errorString();
    return false;
}

void TStateJournal::Close()
{
    FFile.close();
}

TFileRead TStateJournal::Apply(const QString &path, qint64 baseSerial, QJsonObject &base, QString &problem)
{
    Close();
    FHolds = false;
    if (!NameTaken(path))
        return TFileRead::Read;
    QFile file(path);
    if (!OpenRegularFile(file, std::numeric_limits<qint64>::max(), problem)) {
        problem = QStringLiteral("the journal %1 cannot be read: %2").arg(path, problem);
        return TFileRead::Unreadable;
    }
    // Even a torn line alone is to be cleared before the next append, which it would swallow.
    FHolds = file.size() > 0;
    QJsonObject last;
    while (!file.atEnd()) {
        QByteArray text;
        if (!CheckedLine::Read(file.readLine(), text))
            continue;
        const QJsonObject line = QJsonDocument::fromJson(text).object();
        if (line.value("base").toInteger(-1) == baseSerial)
            last = line.value("values").toObject();
    }
    for (auto it = last.constBegin(); it != last.constEnd(); ++it)
        base.insert(it.key(), it.value());
    return TFileRead::Read;
}
