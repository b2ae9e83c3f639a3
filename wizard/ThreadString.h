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
    // Sets `value` only while the text is still `expected`, so a text another thread wrote meanwhile stays.
    bool Replace(const QString &expected, const QString &value)
    {
        QMutexLocker lock(&FLock);
        if (FValue != expected)
            return false;
        FValue = value;
        return true;
    }

private:
    mutable QMutex FLock;
    QString FValue;
};
