#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QWidget>

// What the wizard's tests share: their data files, and a page's controls by name.

// A file of tests/wizard/data.
inline QString Data(const char *name)
{
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/data/") + QLatin1String(name);
}

inline QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <class T> T *Find(QWidget *page, const char *name)
{
    return page->findChild<T *>(QLatin1String(name));
}
