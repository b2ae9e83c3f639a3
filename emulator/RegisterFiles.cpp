#include "RegisterFiles.h"

#include "RegularFile.h"
#include "SavedValues.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <climits>
#include <sys/stat.h>

namespace {

// Far past what a register writes (a user font of 64 KB and a full ware base among it).
constexpr qint64 MaxStateFileSize = 64 * 1024 * 1024;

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

void TRegisterFiles::SetStatePath(const QString &path)
{
    FJournal.Close();
    FStatePath = path;
    FArchive.Forget();
    FBase = {};
    FSerial = 0;
}

QStringList TRegisterFiles::Paths() const
{
    if (FStatePath.isEmpty())
        return {};
    return {FStatePath, TArchiveFile::PathBeside(FStatePath), TStateJournal::PathBeside(FStatePath)};
}

QJsonObject TRegisterFiles::StateJson(const TRegisterState &state, const TDeviceTables &tables) const
{
    QJsonObject json = state.ToJson();
    json.insert("tables", tables.ToJson());
    return json;
}

bool TRegisterFiles::Keep(const TRegisterState &state, const TDeviceTables &tables, QString &file, QString &problem)
{
    if (FStatePath.isEmpty())
        return true;
    file = TArchiveFile::PathBeside(FStatePath);
    if (!FArchive.Append(file, state.Archive, false, &problem))
        return false;
    file = TStateJournal::PathBeside(FStatePath);
    return FJournal.Append(file, FSerial, FBase, StateJson(state, tables), problem);
}

bool TRegisterFiles::Save(const TRegisterState &state, const TDeviceTables &tables, QString &file, QString &problem)
{
    if (FStatePath.isEmpty())
        return true;
    file = TArchiveFile::PathBeside(FStatePath);
    if (!FArchive.Append(file, state.Archive, true, &problem))
        return false;
    QJsonObject json = StateJson(state, tables);
    json.insert("serial", FSerial + 1);
    file = FStatePath;
    QSaveFile saved(FStatePath);
    if (!saved.open(QIODevice::WriteOnly) || saved.write(QJsonDocument(json).toJson()) < 0 || !saved.commit()) {
        problem = saved.errorString();
        return false;
    }
    FBase = json;
    ++FSerial;
    // Lines left in the journal were made against the state file before: they are passed over.
    file = TStateJournal::PathBeside(FStatePath);
    return FJournal.Clear(file, problem);
}

QByteArray TRegisterFiles::Stamp() const
{
    QByteArray stamp;
    for (const QString &path : Paths()) {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            stamp += QByteArray::number(qulonglong(info.st_ino)) + ':' + QByteArray::number(qlonglong(info.st_size)) + ':'
                     + QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.'
                     + QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
        stamp += ';';
    }
    return stamp;
}

TFileRead TRegisterFiles::Load(const QString &path, TRegisterState &state, TDeviceTables &tables, QString &problem)
{
    const QString archivePath = TArchiveFile::PathBeside(path);
    const QString journalPath = TStateJournal::PathBeside(path);
    if (!NameTaken(path)) {
        // An archive or journal without its state is damaged: a fresh register would write over it.
        if (!NameTaken(archivePath) && !NameTaken(journalPath))
            return TFileRead::Missing;
        problem = QStringLiteral("no state beside its archive or journal");
        return TFileRead::Damaged;
    }
    QFile file(path);
    if (!OpenRegularFile(file, MaxStateFileSize, problem))
        return TFileRead::Unreadable;
    QJsonParseError error;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        problem = file.errorString();
        return TFileRead::Unreadable;
    }
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        problem = error.errorString();
        return TFileRead::Damaged;
    }
    const QJsonObject saved = document.object();
    const qint64 serial = saved.value("serial").toInteger();
    QJsonObject json = saved;
    if (FJournal.Apply(journalPath, serial, json, problem) != TFileRead::Read)
        return TFileRead::Unreadable;
    TArchiveFile archiveFile;
    QList<TArchivedDocument> archive;
    int count = 0;
    if (json.value("format").toInt() == 1) {
        // The one file held the whole archive: an archive file beside it is not its own, and is kept.
        if (QFileInfo::exists(archivePath)) {
            problem = QStringLiteral("the archive %1 does not belong to the state saved in one file").arg(archivePath);
            return TFileRead::Damaged;
        }
        if (!ReadOneFileArchive(json.value("archive"), archive)) {
            problem = QStringLiteral("not the state of this register");
            return TFileRead::Damaged;
        }
    } else if (!SavedValues::ReadWhole(json.value("archiveDocuments"), 0, INT_MAX, count)) {
        problem = QStringLiteral("not the state of this register");
        return TFileRead::Damaged;
    } else if (const TFileRead read = archiveFile.Read(archivePath, count, archive, problem); read != TFileRead::Read) {
        return read;
    }
    TRegisterState read;
    if (!TRegisterState::FromJson(json, archive, read)
        || (read.ModelKey != state.ModelKey && !SavedByThePreviousDefault(json, state.ModelKey))) {
        problem = QStringLiteral("not the state of this register");
        return TFileRead::Damaged;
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
        return TFileRead::Damaged;
    }
    TDeviceTables readTables = tables;
    if (!readTables.FromJson(json.value("tables"), problem))
        return TFileRead::Damaged;
    state = read;
    tables = readTables;
    FStatePath = path;
    FArchive = archiveFile;
    FBase = saved;
    FSerial = serial;
    return TFileRead::Read;
}
