/*
 * Builds the notification archive file. Add rejects data by its length before inserting it, and by
 * its carried check sum after. SaveToFile refuses an empty list and writes what FileData lays out:
 * a fixed header, then each notification's data in list order, with a CRC-32 over everything but
 * its own field patched into the header last.
 */
#include "untFNNotificationArchive.h"

#include "BinUtils.h"
#include "CodePage.h"
#include "Exceptions.h"
#include "FileUtils.h"

#include <zlib.h>

namespace {

// The header fields before the sum add up to this offset: 66 + 256 + 20 + 16 + 1 + 4 + 4 + 4 =
// 371.
constexpr int CRCOffset = 371;
constexpr int CRCSize = 4;

// The first `length` bytes, padded with blanks to `length`.
QByteArray AddFinalSpaces(const QByteArray &bytes, int length)
{
    // For example, "AB" with length 4 gives "AB  ", and a 6-byte text keeps only its first 4
    // bytes.
    return bytes.left(length).leftJustified(length, ' ');
}

// The title and the program name are kept in the OEM code page (866), padded first so each keeps its length.
QByteArray OemField(const QByteArray &ansi, int length)
{
    return Str1251To866(AddFinalSpaces(ansi, length));
}

quint32 Crc32(quint32 crc, QByteArrayView bytes)
{
    // zlib's crc32 continues from the crc passed in, so two calls over adjacent pieces equal one
    // call over both.
    return quint32(crc32(crc, reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}

[[noreturn]] void RaiseNotificationError(qint32 number, const char *reason)
{
    throw Exception(QStringLiteral("Notification ") + QString::number(number) + QLatin1String(reason));
}

} // namespace

TFNNotificationArchive::TFNNotificationArchive(const QString &progName, const QString &rnm, const QString &fnSerial,
                                               quint32 ffdVersion)
    : FProgName(StringToAnsi(progName)), FRNM(StringToAnsi(rnm)), FFNSerial(StringToAnsi(fnSerial)),
      FFFDVersion(ffdVersion)
{
}

void TFNNotificationArchive::Add(qint32 number, const QByteArray &data)
{
    // Both size checks run before the insert, so these two errors leave the list unchanged.
    if (data.size() < 4)
        RaiseNotificationError(number, ": Invalid CRC");
    if (data.size() > 0xFFFF)
        RaiseNotificationError(number, ": data too long");
    FNotifications.InsertItem(TNotification(number, data));
    const TNotification &added = FNotifications.GetItem(FNotifications.GetCount() - 1);
    if (added.GetCRC() != added.StoredCRC())
        RaiseNotificationError(number, ": Invalid CRC");
}

void TFNNotificationArchive::SaveToFile(const QString &fileName) const
{
    if (FNotifications.GetCount() == 0)
        throw Exception(QStringLiteral("Нет ни одного уведомления"));
    WriteFileData(fileName, FileData());
}

QByteArray TFNNotificationArchive::FileData() const
{
    // GetItem(0) and GetItem(count - 1) need at least one notification, which SaveToFile checks
    // before calling.
    const int count = FNotifications.GetCount();
    QByteArray file = OemField(StringToAnsi(QStringLiteral("Отчет о реализации маркированного товара")), 66)
                      + OemField(FProgName, 256) + AddFinalSpaces(FRNM, 20) + AddFinalSpaces(FFNSerial, 16)
                      + char(FFFDVersion & 0xFF) + IntToBin(FNotifications.GetItem(0).Number(), 4)
                      + IntToBin(FNotifications.GetItem(count - 1).Number(), 4) + IntToBin(count, 4)
                      + QByteArray(CRCSize, '\0');
    for (int i = 0; i < count; ++i)
        file += FNotifications.GetItem(i).GetData();
    // The sum covers the whole file but its own field.
    const QByteArrayView view(file);
    const quint32 crc = Crc32(Crc32(0, view.first(CRCOffset)), view.sliced(CRCOffset + CRCSize));
    file.replace(CRCOffset, CRCSize, IntToBin(crc, CRCSize));
    return file;
}
