#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Notifications on the sale of marked goods, as the fiscal storage hands them out: a number and the raw
// bytes, whose third and fourth hold the notification's own check sum, least significant first.
class TNotification
{
public:
    TNotification(qint32 number, QByteArray data);

    qint32 Number() const { return FNumber; }
    const QByteArray &Bytes() const { return FData; }
    // CRC-16/CCITT-FALSE over the bytes without the third and fourth, where the sum itself is kept.
    quint16 GetCRC() const;
    // The sum the notification carries; 0 for one too short to carry it.
    quint16 StoredCRC() const;
    // The notification as the archive file keeps it: tag 201, the length, the bytes.
    QByteArray GetData() const;

private:
    qint32 FNumber;
    QByteArray FData;
};

// The notifications in the order they were added; the list owns them.
class TNotifications
{
public:
    int GetCount() const { return int(FList.size()); }
    const TNotification &GetItem(int index) const { return FList.at(size_t(index)); }
    void InsertItem(TNotification item) { FList.push_back(std::move(item)); }

private:
    std::vector<TNotification> FList;
};
