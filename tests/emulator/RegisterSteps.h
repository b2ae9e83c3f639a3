#pragma once

#include "Emulator.h"
#include "EmulatorFixtures.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <functional>

// What the emulator's tests share: a call that must succeed, the default register's paper, its files.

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

// What a program killed at this moment leaves of the register's files: each file of `from` copied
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
    for (qsizetype i = 0; i < state.Archive.size(); ++i) {
        const TArchivedDocument &document = state.Archive[i];
        QCOMPARE(document.Number, int(i) + 1);
        if (document.Type == 2)
            receipts = 0;
        if (document.Type == 3) {
            ++receipts;
            income += document.Summ.Value;
        }
    }
    QCOMPARE(state.ReceiptNumber, receipts);
    QCOMPARE(state.NonClearable[0].Value, income);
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
