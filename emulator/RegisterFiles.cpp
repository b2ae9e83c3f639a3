#include "RegisterFiles.h"

#include "FileWrites.h"
#include "RegularFile.h"
#include "SavedValues.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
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

// The write a state file names, and the register's part of it. A file written while the write's
// number stood under "serial", the factory number's key, names it there: the factory number is then
// what the journal or the storage's table kept of it.
qint64 SplitStateFile(QJsonObject &json, bool &olderForm)
{
    const QJsonValue own = json.take("file");
    olderForm = own.isUndefined() && json.value("serial").isDouble();
    if (olderForm)
        return json.take("serial").toInteger();
    return own.toObject().value("write").toInteger();
}

} // namespace

void TRegisterFiles::SetStatePath(const QString &path)
{
    LetGo();
    Forget();
    FStatePath = path;
    FLeft.clear();
}

void TRegisterFiles::Forget()
{
    FArchive.Forget();
    FJournal.Forget();
    FBase = {};
    FWrite = 0;
    FKnown = false;
}

QStringList TRegisterFiles::Paths() const
{
    if (FStatePath.isEmpty())
        return {};
    return {FStatePath, TArchiveFile::PathBeside(FStatePath), TStateJournal::PathBeside(FStatePath)};
}

int TRegisterFiles::Take(TRegisterState &state, TDeviceTables &tables, TFileRead &found, QString &problem)
{
    found = TFileRead::Unchanged;
    if (FHold.Held())
        return 0;
    if (const int code = FHold.Take(FStatePath, problem))
        return code;
    // Only a holder writes the files: as this object let them go, nobody wrote them since.
    if (FLeft.isEmpty() || FLeft != Identity())
        found = Read(FStatePath, state, tables, problem);
    return 0;
}

bool TRegisterFiles::Keep(const TRegisterState &state, const TDeviceTables &tables, QString &file, QString &problem)
{
    if (FStatePath.isEmpty())
        return true;
    // A journal's lines are made against a state file.
    if (FWrite == 0)
        return Fold(state, tables, file, problem);
    const QJsonObject &json = Json(state, tables);
    if (!BeginNewArchive(state, json, file, problem))
        return false;
    file = TArchiveFile::PathBeside(FStatePath);
    if (!FArchive.Append(file, state.Archive, false, problem))
        return false;
    file = TStateJournal::PathBeside(FStatePath);
    return FJournal.Append(file, FWrite, FBase, json, false, problem);
}

bool TRegisterFiles::Fold(const TRegisterState &state, const TDeviceTables &tables, QString &file, QString &problem)
{
    if (FStatePath.isEmpty())
        return true;
    const QJsonObject &json = Json(state, tables);
    if (!BeginNewArchive(state, json, file, problem))
        return false;
    file = TArchiveFile::PathBeside(FStatePath);
    if (!FArchive.Append(file, state.Archive, true, problem))
        return false;
    QJsonObject saved = json;
    saved.insert("file", QJsonObject{{"write", FWrite + 1}});
    file = FStatePath;
    if (!SaveFileWhole(FStatePath, QJsonDocument(saved).toJson(), problem))
        return false;
    FBase = json;
    ++FWrite;
    FKnown = true;
    // Lines left in the journal were made against the state file before: they are passed over.
    file = TStateJournal::PathBeside(FStatePath);
    return FJournal.Clear(file, problem);
}

const QJsonObject &TRegisterFiles::Json(const TRegisterState &state, const TDeviceTables &tables)
{
    if (FLastJson.isEmpty())
        FLastJson = state.ToJson();
    else
        state.UpdateJson(FLast, FLastJson);
    FLastJson.insert("tables", tables.ToJson());
    FLast = state;
    // Only its count is written; a list shared with the register's would be copied at its next document.
    FLast.Archive.clear();
    return FLastJson;
}

bool TRegisterFiles::BeginNewArchive(const TRegisterState &state, const QJsonObject &json, QString &file, QString &problem)
{
    if (!FArchive.Shrinks(state.Archive))
        return true;
    // A new storage: a state that counts none of the old storage's documents is on the disk before any
    // of them is written over.
    QJsonObject emptied = json;
    emptied.insert("archiveDocuments", 0);
    emptied.insert("firstUnsent", 0);
    file = TStateJournal::PathBeside(FStatePath);
    if (!FJournal.Append(file, FWrite, FBase, emptied, true, problem))
        return false;
    FArchive.Restart();
    return true;
}

bool TRegisterFiles::SetAside(QStringList &kept, QString &file, QString &problem)
{
    QStringList moved;
    for (const QString &path : Paths()) {
        if (!NameTaken(path))
            continue;
        const QString aside = SetAsideDamaged(path, &problem);
        if (aside.isEmpty()) {
            file = path;
            // All or none: the ones moved go back, so the files stay as they were found.
            for (int i = 0; i < moved.size(); ++i)
                QFile::rename(moved[i], Paths()[i]);
            Forget();
            return false;
        }
        moved << aside;
    }
    kept = moved;
    Forget();
    return true;
}

void TRegisterFiles::LetGo()
{
    FArchive.Close();
    FJournal.Close();
    if (!FHold.Held())
        return;
    FLeft = FKnown ? Identity() : QByteArray();
    FHold.Release();
}

QByteArray TRegisterFiles::Identity() const
{
    QByteArray identity;
    for (const QString &path : Paths()) {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) == 0)
            identity += QByteArray::number(qulonglong(info.st_ino)) + ':' + QByteArray::number(qlonglong(info.st_size))
                        + ':' + QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.'
                        + QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
        identity += ';';
    }
    return identity;
}

TFileRead TRegisterFiles::Read(const QString &path, TRegisterState &state, TDeviceTables &tables, QString &problem)
{
    if (path != FStatePath)
        SetStatePath(path);
    // Read without the hold, the files are read again at the next Take; read with it and failed, too.
    FLeft.clear();
    FKnown = false;
    const QString archivePath = TArchiveFile::PathBeside(path);
    const QString journalPath = TStateJournal::PathBeside(path);
    if (!NameTaken(path)) {
        // An archive or journal without its state is damaged: a fresh register would write over it.
        if (NameTaken(archivePath) || NameTaken(journalPath)) {
            problem = QStringLiteral("no state beside its archive or journal");
            return TFileRead::Damaged;
        }
        Forget();
        FKnown = FHold.Held();
        return TFileRead::Missing;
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
    QJsonObject saved = document.object();
    bool olderForm = false;
    const qint64 write = SplitStateFile(saved, olderForm);
    QJsonObject json = saved;
    if (const TFileRead applied = FJournal.Apply(journalPath, write, json, problem); applied != TFileRead::Read)
        return applied;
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
        FArchive.Forget();
    } else if (!SavedValues::ReadWhole(json.value("archiveDocuments"), 0, INT_MAX, count)) {
        problem = QStringLiteral("not the state of this register");
        return TFileRead::Damaged;
    } else if (const TFileRead read = FArchive.Read(archivePath, count, archive, problem); read != TFileRead::Read) {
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
    if (olderForm && read.SerialNumber.isEmpty() && readTables.StorageTable() > 0) {
        OleVariant shown;
        readTables.Read(readTables.StorageTable(), 1, 1, shown);
        shown.ToWideString(read.SerialNumber);
    }
    state = read;
    tables = readTables;
    FBase = saved;
    FWrite = write;
    FKnown = FHold.Held();
    return TFileRead::Read;
}
