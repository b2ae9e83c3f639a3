#pragma once

#include <QByteArray>
#include <QString>

// Writes that are done or say why not. The reason is the system's own (a full disk, a size limit):
// a write cut short is never taken for one that finished.

// Replaces the file with `data` whole or not at all (through QSaveFile), on the disk before it takes
// the old one's place. QSaveFile alone takes a final flush that failed for done and puts an empty or
// short file in place; here every byte is written and synced before the commit. False with the reason;
// the file then stays as it was.
bool SaveFileWhole(const QString &fileName, const QByteArray &data, QString &problem);
