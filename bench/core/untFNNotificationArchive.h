#pragma once

#include "Notifications.h"

#include <QString>

// The notification archive: the notifications read from the fiscal storage under a header naming the
// register, written as one binary file for upload elsewhere (extension "crpt2").
class TFNNotificationArchive
{
public:
    // The registration number and the storage's serial go into the file byte for byte (one byte per
    // character in the system's 8-bit code page); of the format version only the low byte.
    TFNNotificationArchive(const QString &progName, const QString &rnm, const QString &fnSerial, quint32 ffdVersion);

    // Appends the notification. Data whose carried check sum differs from its own raises
    // "Notification N: Invalid CRC" with the notification left in the list: the caller abandons the
    // archive. Data too short to carry a sum (under 4 bytes) gets the same error and data longer than
    // the file's 16-bit length field "Notification N: data too long"; neither is added.
    void Add(qint32 number, const QByteArray &data);
    // Writes the file whole or not at all; an empty list raises "Нет ни одного уведомления" and writes
    // nothing. A file that cannot be written raises an error naming it, leaving one already there as it was.
    void SaveToFile(const QString &fileName) const;

    const TNotifications &Notifications() const { return FNotifications; }

private:
    QByteArray FileData() const;

    QByteArray FProgName;
    QByteArray FRNM;
    QByteArray FFNSerial;
    quint32 FFFDVersion;
    TNotifications FNotifications;
};
