#include "RegisterFiles.h"

#include "SavedValues.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <climits>

namespace {

// The documents of a state saved in one file; false when one is not a document.
bool ReadOneFileArchive(const QJsonValue &json, QList<TArchivedDocument> &archive)
{
    if (!json.isArray())
        return false;
    for (const QJsonValue &item : json.toArray()) {
        TArchivedDocument document;
        if (!TArchivedDocument::FromJson(item.toObject(), document))
            return false;
        archive.append(document);
    }
    return true;
}

// Before the networked model became the default, the programs' register was "fs-new" and saved in one
// file, none of its tables with it: such a state is the default register's own, from before.
bool SavedByThePreviousDefault(const QJsonObject &json, const QString &model)
{
    return json.value("format").toInt() == 1 && json.value("model").toString() == QStringLiteral("fs-new")
           && model == QStringLiteral("fs-net");
}

} // namespace

bool TRegisterFiles::Save(const TRegisterState &state, const TDeviceTables &tables, QString *problem)
{
    if (FStatePath.isEmpty())
        return true;
    if (!FArchive.Append(TArchiveFile::PathBeside(FStatePath), state.Archive, problem))
        return false;
    QJsonObject json = state.ToJson();
    json.insert("tables", tables.ToJson());
    QSaveFile file(FStatePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(json).toJson()) < 0 || !file.commit()) {
        if (problem)
            *problem = file.errorString();
        return false;
    }
    return true;
}

bool TRegisterFiles::Load(const QString &path, TRegisterState &state, TDeviceTables &tables, QString &problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        problem = error.errorString();
        return false;
    }
    const QJsonObject json = document.object();
    const QString archivePath = TArchiveFile::PathBeside(path);
    TArchiveFile archiveFile;
    QList<TArchivedDocument> archive;
    int count = 0;
    if (json.value("format").toInt() == 1) {
        // The one file held the whole archive: an archive file beside it is not its own, and is kept.
        if (QFileInfo::exists(archivePath)) {
            problem = QStringLiteral("the archive %1 does not belong to the state saved in one file").arg(archivePath);
            return false;
        }
        if (!ReadOneFileArchive(json.value("archive"), archive)) {
            problem = QStringLiteral("not the state of this register");
            return false;
        }
    } else if (!SavedValues::ReadWhole(json.value("archiveDocuments"), 0, INT_MAX, count)) {
        problem = QStringLiteral("not the state of this register");
        return false;
    } else if (!archiveFile.Read(archivePath, count, archive, problem)) {
        return false;
    }
    TRegisterState read;
    if (!TRegisterState::FromJson(json, archive, read)
        || (read.ModelKey != state.ModelKey && !SavedByThePreviousDefault(json, state.ModelKey))) {
        problem = QStringLiteral("not the state of this register");
        return false;
    }
    read.ModelKey = state.ModelKey;
    // A state saved before the register kept its port and links leaves them as they are; a link the
    // model lacks is another model's.
    if (!json.contains("comNumber"))
        read.ComNumber = state.ComNumber;
    for (auto it = state.Interfaces.cbegin(); it != state.Interfaces.cend(); ++it)
        if (!read.Interfaces.contains(it.key()))
            read.Interfaces.insert(it.key(), it.value());
    if (read.Interfaces.size() != state.Interfaces.size()) {
        problem = QStringLiteral("not the state of this register");
        return false;
    }
    TDeviceTables readTables = tables;
    if (!readTables.FromJson(json.value("tables"), problem))
        return false;
    state = read;
    tables = readTables;
    FArchive = archiveFile;
    return true;
}
