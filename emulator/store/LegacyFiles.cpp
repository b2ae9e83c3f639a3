#include "LegacyFiles.h"

#include "RegularFile.h"
#include "SavedValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <climits>
#include <limits>
#include <zlib.h>

namespace SV = SavedValues;

namespace {

// Far past what a register wrote (a user font of 64 KB and a full ware base among it).
constexpr qint64 MaxStateFileSize = 64 * 1024 * 1024;

// How every journal line begins: a torn end begins so too.
const QByteArray JournalLineStart = QByteArrayLiteral("{\"base\":");

QString Beside(const QString &statePath, const char *suffix)
{
    const QFileInfo state(statePath);
    return state.dir().filePath(state.completeBaseName() + QLatin1String(suffix));
}

QString ArchivePath(const QString &statePath)
{
    return Beside(statePath, ".archive");
}

QString JournalPath(const QString &statePath)
{
    return Beside(statePath, ".journal");
}

// A line's text, a blank, the CRC-32 of the text in eight hex digits and a line feed; false for a line
// torn by a write that never finished, or changed since.
bool ReadCheckedLine(const QByteArray &line, QByteArray &text)
{
    if (!line.endsWith('\n'))
        return false;
    const QByteArray body = line.chopped(1);
    const qsizetype blank = body.lastIndexOf(' ');
    if (blank < 0)
        return false;
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(body.constData()), uInt(blank));
    if (body.mid(blank + 1) != QByteArray::number(quint32(crc), 16).rightJustified(8, '0'))
        return false;
    text = body.left(blank);
    return true;
}

// The end of the file was never written: a power cut left the space the system gave it as zeros
// (with no line feed, the line runs to the end).
bool NeverWritten(const QByteArray &line)
{
    return !line.endsWith('\n') && line.count('\0') == line.size();
}

bool DocumentFromJson(const QJsonObject &json, TArchivedDocument &document)
{
    TArchivedDocument read;
    read.Number = json.value("number").toInt();
    read.Type = json.value("type").toInt();
    read.DateTime = QDateTime::fromString(json.value("time").toString(), Qt::ISODateWithMs);
    if (!SV::ReadMoney(json.value("summ"), read.Summ) || !read.DateTime.isValid() || read.Number <= 0)
        return false;
    if (!SV::ReadWhole(json.value("sign"), 0, 4294967295.0, read.FiscalSign))
        return false;
    read.CheckType = json.value("checkType").toInt();
    read.Tlv = QByteArray::fromBase64(json.value("tlv").toString().toLatin1());
    read.Session = json.value("session").toInt();
    read.Count = json.value("count").toInt();
    read.Since = QDateTime::fromString(json.value("since").toString(), Qt::ISODateWithMs);
    document = read;
    return true;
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

// `base`, the state file of write `baseWrite`, with the values of the journal's last line made against it.
TStoreRead ApplyJournal(const QString &path, qint64 baseWrite, QJsonObject &base, QString &problem)
{
    if (!NameTaken(path))
        return TStoreRead::Read;
    QFile file(path);
    if (!OpenRegularFile(file, std::numeric_limits<qint64>::max(), problem)) {
        problem = QStringLiteral("журнал %1 не читается: %2").arg(path, problem);
        return TStoreRead::Unreadable;
    }
    QJsonObject last;
    for (int number = 1; !file.atEnd(); ++number) {
        const QByteArray line = file.readLine();
        QByteArray text;
        const bool torn = !line.endsWith('\n') && (line.startsWith(JournalLineStart) || JournalLineStart.startsWith(line));
        if (torn || NeverWritten(line))
            break;
        if (!ReadCheckedLine(line, text)) {
            problem = QStringLiteral("журнал %1 поврежден в строке %2").arg(path).arg(number);
            return TStoreRead::Damaged;
        }
        const QJsonObject json = QJsonDocument::fromJson(text).object();
        if (json.value("base").toInteger(-1) == baseWrite)
            last = json.value("values").toObject();
    }
    if (file.error() != QFileDevice::NoError) {
        problem = QStringLiteral("журнал %1 не читается: %2").arg(path, file.errorString());
        return TStoreRead::Unreadable;
    }
    for (auto it = last.constBegin(); it != last.constEnd(); ++it)
        base.insert(it.key(), it.value());
    return TStoreRead::Read;
}

// The archive's `count` documents, and no whole one past them.
TStoreRead ReadArchive(const QString &path, int count, QList<TArchivedDocument> &documents, QString &problem)
{
    QFile file(path);
    if (NameTaken(path) && !OpenRegularFile(file, std::numeric_limits<qint64>::max(), problem)) {
        problem = QStringLiteral("архив %1 не читается: %2").arg(path, problem);
        return TStoreRead::Unreadable;
    }
    QList<TArchivedDocument> read;
    bool unanswered = false;
    while (file.isOpen() && !file.atEnd()) {
        const QByteArray line = file.readLine();
        if (NeverWritten(line))
            break;
        QByteArray text;
        TArchivedDocument document;
        QJsonParseError error;
        const bool whole = ReadCheckedLine(line, text);
        const QJsonDocument json = QJsonDocument::fromJson(text, &error);
        const bool isDocument = whole && error.error == QJsonParseError::NoError && json.isObject()
                                && DocumentFromJson(json.object(), document);
        // Past the documents counted, a line that is no document is a write that never finished, and
        // one document the one that version wrote before its journal's line and never answered (killed
        // between the two): it went on without it. More are an archive newer than its state.
        if (read.size() >= count) {
            if (!isDocument)
                break;
            if (!unanswered) {
                unanswered = true;
                continue;
            }
            problem = QStringLiteral("в архиве %1 не меньше %2 документов, а в состоянии учтено %3").arg(path).arg(count + 2).arg(count);
            return TStoreRead::Damaged;
        }
        if (!isDocument) {
            problem = QStringLiteral("архив %1 поврежден в документе %2").arg(path).arg(read.size() + 1);
            return TStoreRead::Damaged;
        }
        read.append(document);
    }
    if (file.error() != QFileDevice::NoError) {
        problem = QStringLiteral("архив %1 не читается: %2").arg(path, file.errorString());
        return TStoreRead::Unreadable;
    }
    if (read.size() < count) {
        problem = QStringLiteral("в архиве %1 %2 из %3 сохраненных документов").arg(path).arg(read.size()).arg(count);
        return TStoreRead::Damaged;
    }
    documents = read;
    return TStoreRead::Read;
}

// The documents of a state saved in one file; false when one is not a document.
bool ReadOneFileArchive(const QJsonValue &json, QList<TArchivedDocument> &archive)
{
    if (!json.isArray())
        return false;
    for (const QJsonValue &item : json.toArray()) {
        TArchivedDocument document;
        if (!DocumentFromJson(item.toObject(), document))
            return false;
        archive.append(document);
    }
    return true;
}

} // namespace

QStringList LegacyFiles::Paths(const QString &statePath)
{
    return {statePath, ArchivePath(statePath), JournalPath(statePath)};
}

bool LegacyFiles::Present(const QString &statePath)
{
    for (const QString &path : Paths(statePath))
        if (NameTaken(path))
            return true;
    return false;
}

TStoreRead LegacyFiles::Read(const QString &statePath, TRegisterState &state, TDeviceTables &tables, QString &problem)
{
    const QString archivePath = ArchivePath(statePath);
    if (!NameTaken(statePath)) {
        // An archive or journal without its state is damaged: a fresh register would write over it.
        if (NameTaken(archivePath) || NameTaken(JournalPath(statePath))) {
            problem = QStringLiteral("рядом с архивом или журналом нет файла состояния");
            return TStoreRead::Damaged;
        }
        return TStoreRead::Missing;
    }
    QFile file(statePath);
    if (!OpenRegularFile(file, MaxStateFileSize, problem))
        return TStoreRead::Unreadable;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        problem = file.errorString();
        return TStoreRead::Unreadable;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        problem = error.errorString();
        return TStoreRead::Damaged;
    }
    QJsonObject json = document.object();
    bool olderForm = false;
    const qint64 write = SplitStateFile(json, olderForm);
    if (const TStoreRead applied = ApplyJournal(JournalPath(statePath), write, json, problem); applied != TStoreRead::Read)
        return applied;
    QList<TArchivedDocument> documents;
    int count = 0;
    if (json.value("format").toInt() == 1) {
        // The one file held the whole archive: an archive file beside it is not its own, and is kept.
        if (NameTaken(archivePath)) {
            problem = QStringLiteral("архив %1 не относится к состоянию, сохраненному в одном файле").arg(archivePath);
            return TStoreRead::Damaged;
        }
        if (!ReadOneFileArchive(json.value("archive"), documents)) {
            problem = QStringLiteral("это не состояние данной ККТ");
            return TStoreRead::Damaged;
        }
    } else if (!SV::ReadWhole(json.value("archiveDocuments"), 0, INT_MAX, count)) {
        problem = QStringLiteral("это не состояние данной ККТ");
        return TStoreRead::Damaged;
    } else if (const TStoreRead read = ReadArchive(archivePath, count, documents, problem); read != TStoreRead::Read) {
        return read;
    }
    // The storage numbers its documents one after another: a gap or a repeat is a line lost or doubled.
    TDocumentArchive archive;
    for (const TArchivedDocument &archived : std::as_const(documents)) {
        if (!archive.isEmpty() && archived.Number != qint64(archive.LastNumber()) + 1) {
            problem = QStringLiteral("это не состояние данной ККТ");
            return TStoreRead::Damaged;
        }
        archive.append(archived);
    }
    TRegisterState read = state;
    TDeviceTables readTables = tables;
    if (!AdoptSavedState(json, archive, read, readTables, problem))
        return TStoreRead::Damaged;
    if (olderForm && read.SerialNumber.isEmpty() && readTables.StorageTable() > 0) {
        OleVariant shown;
        readTables.Read(readTables.StorageTable(), 1, 1, shown);
        shown.ToWideString(read.SerialNumber);
    }
    state = read;
    tables = readTables;
    return TStoreRead::Read;
}
