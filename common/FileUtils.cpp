#include "FileUtils.h"

#include "Exceptions.h"
#include "gnugettext.h"

#include <QFile>

namespace {

[[noreturn]] void RaiseReadError(const QString &fileName, const QFile &file)
{
    throw Exception(GetRes("Ошибка чтения файла") + QStringLiteral(" \"") + fileName + QStringLiteral("\": ")
                    + file.errorString());
}

} // namespace

QByteArray ReadFileData(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseReadError(fileName, file);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseReadError(fileName, file);
    return data;
}
