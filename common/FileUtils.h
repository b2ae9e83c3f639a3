#pragma once

#include <QByteArray>
#include <QString>

// All bytes of the file. Raises Exception, naming the file, when it cannot be opened or read.
QByteArray ReadFileData(const QString &fileName);
