#pragma once

#include <QMutex>
#include <QString>

// A text one thread writes while another reads it.
class TThreadString
{
public:
    QString Value() const
    {
        QMutexLocker lock(&FLock);
        return FValue;
    }
    void SetValue(const QString &value)
    {
        QMutexLocker lock(&FLock);
        FValue = value;
    }

private:
    mutable QMutex FLock;
    QString FValue;
};
