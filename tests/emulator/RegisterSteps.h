#pragma once

#include "Emulator.h"

#include <QFile>
#include <QStringList>
#include <QTest>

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
