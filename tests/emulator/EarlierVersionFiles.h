#pragma once

#include "EmulatedRegister.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The files in which the earlier versions kept a register, written here as they wrote them, for the
// tests of their import: the state file (the state's values, the tables, the number of its write and
// how many documents it counts), the archive beside it (a checked line a document) and the journal (a
// checked line a change, against a write of the state file).
namespace EarlierVersion {

inline QString ArchivePath(const QString &file)
{
    return QFileInfo(file).dir().filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".archive"));
}

inline QString JournalPath(const QString &file)
{
    return QFileInfo(file).dir().filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".journal"));
}

// The text, a blank, its CRC-32 (zlib's: reflected 0xEDB88320, inverted) in eight hex digits and a
// line feed.
inline QByteArray CheckedLine(const QByteArray &text)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : text) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return text + ' ' + QByteArray::number(~crc, 16).rightJustified(8, '0') + '\n';
}

inline QJsonObject DocumentJson(const TArchivedDocument &document)
{
    return {{"number", document.Number},
            {"type", document.Type},
            {"time", document.DateTime.toString(Qt::ISODateWithMs)},
            {"summ", QString::number(document.Summ.Value)},
            {"sign", qint64(document.FiscalSign)},
            {"checkType", document.CheckType},
            {"tlv", QString::fromLatin1(document.Tlv.toBase64())},
            {"ticket", false},
            {"session", document.Session},
            {"count", document.Count},
            {"since", document.Since.toString(Qt::ISODateWithMs)}};
}

inline QByteArray ArchiveLines(const TDocumentArchive &archive)
{
    QByteArray lines;
    for (const TArchivedDocument &document : archive)
        lines += CheckedLine(QJsonDocument(DocumentJson(document)).toJson(QJsonDocument::Compact));
    return lines;
}

// The state file of `device`, its write numbered `write`.
inline QJsonObject StateFile(TEmulatedRegister &device, qint64 write = 1)
{
    QJsonObject json = device.State().ToJson();
    json.insert("tables", device.Tables().ToJson());
    json.insert("archiveDocuments", int(device.State().Archive.size()));
    json.insert("file", QJsonObject{{"write", write}});
    return json;
}

// A journal line of `values` made against the state file's write `base`.
inline QByteArray JournalLine(qint64 base, const QJsonObject &values)
{
    return CheckedLine(QJsonDocument(QJsonObject{{"base", base}, {"values", values}}).toJson(QJsonDocument::Compact));
}

inline void Write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// `device` kept at `file` as an earlier version kept it: its state file and its archive.
inline void Keep(TEmulatedRegister &device, const QString &file)
{
    Write(file, QJsonDocument(StateFile(device)).toJson());
    Write(ArchivePath(file), ArchiveLines(device.State().Archive));
}

} // namespace EarlierVersion
