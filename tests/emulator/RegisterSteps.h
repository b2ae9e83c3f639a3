#pragma once

#include "Emulator.h"
#include "EmulatorFixtures.h"
#include "RegisterStore.h"
#include "Sqlite.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QStringList>
#include <QTest>

#include <functional>

// What the emulator's tests share: a call that must succeed, the default register's paper, its store.

inline void Ok(int code)
{
    QCOMPARE(code, 0);
}

inline QStringList Tape()
{
    return Emulator().DefaultRegister()->Tape().Text();
}

inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

// Every file of the folder and its bytes.
inline QMap<QString, QByteArray> FolderContents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, ReadAll(QDir(folder).filePath(name)));
    return files;
}

// What a program killed at this moment leaves of the register's store: each file of `from` copied
// into `to` as it is now.
inline void CopyFiles(const QString &from, const QString &to)
{
    for (const QString &name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QVERIFY(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)));
}

// The state's sums and counters agree with the receipts in its archive: the documents numbered from 1
// without a gap, every receipt of the open shift counted, and every sale in the income total.
inline void StateAgreesWithArchive(const TRegisterState &state)
{
    int receipts = 0;
    qint64 income = 0;
    int number = 0;
    for (const TArchivedDocument &document : state.Archive) {
        QCOMPARE(document.Number, ++number);
        if (document.Type == 2)
            receipts = 0;
        if (document.Type == 3) {
            ++receipts;
            income += document.Summ.Value;
        }
    }
    QCOMPARE(number, int(state.Archive.size()));
    QCOMPARE(state.ReceiptNumber, receipts);
    QCOMPARE(state.NonClearable[0].Value, income);
}

// What the store beside `file` holds, read through a connection of its own as another program reads
// it: every value (the count of its commits among them), and its documents' numbers; empty when there
// is no store.
inline QStringList StoreDump(const QString &file)
{
    TSqlite db;
    QString problem;
    if (!QFile::exists(TRegisterStore::DatabasePath(file)) || !db.Open(TRegisterStore::DatabasePath(file), false, problem))
        return {};
    QStringList dump;
    TSqliteStatement &values = db.Statement("SELECT key, value FROM state ORDER BY key");
    while (values.Step())
        dump << values.Text(0) + QLatin1Char('=') + values.Text(1);
    TSqliteStatement &documents = db.Statement("SELECT count(*), min(number), max(number) FROM documents");
    if (documents.Step())
        dump << QStringLiteral("documents %1: %2-%3").arg(documents.Int(0)).arg(documents.Int(1)).arg(documents.Int(2));
    return dump;
}

// The value the store beside `file` keeps under `key`; undefined when it keeps none.
inline QJsonValue StoredValue(const QString &file, const QString &key)
{
    const QString prefix = key + QLatin1Char('=');
    for (const QString &line : StoreDump(file))
        if (line.startsWith(prefix))
            return QJsonDocument::fromJson(line.mid(prefix.size()).toUtf8()).array().first();
    return {};
}

// The store beside `file` made to keep `value` under `key`, as another program might have written it.
inline void SetStoredValue(const QString &file, const QString &key, const QJsonValue &value)
{
    TSqlite db;
    QString problem;
    QVERIFY2(db.Open(TRegisterStore::DatabasePath(file), false, problem), qPrintable(problem));
    TSqliteStatement &update = db.Statement("UPDATE state SET value = ?2 WHERE key = ?1");
    update.Bind(1, key).Bind(2, QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)));
    QVERIFY2(update.Run(), qPrintable(db.Error()));
}

// The programs' register on a fresh emulator, saved at `file` and registered with the tax service;
// `more` adds to its state before it is saved.
inline void SaveFiscalRegister(const QString &file, const std::function<void(TRegisterState &)> &more = {})
{
    Emulator().Reset();
    RegisterEmulatedTarvin();
    UseSavedRegister(file);
    const auto device = Emulator().DefaultRegister();
    QMutexLocker lock(&device->Lock());
    MakeRegisterFiscal(*device);
    if (more)
        more(device->State());
    QVERIFY(device->Save());
}
