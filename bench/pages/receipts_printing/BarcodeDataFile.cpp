/*
 * Keeps the bytes of a barcode data file and shows in a read-only edit whether one is loaded and
 * how long it is. Open asks for a name and passes it to Load, which checks the file before reading
 * it.
 */
#include "BarcodeDataFile.h"

#include "Exceptions.h"
#include "FileDialogs.h"
#include "FileUtils.h"
#include "gnugettext.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

TBarcodeDataFile::TBarcodeDataFile(QLineEdit *status) : FStatus(status)
{
    FStatus->setReadOnly(true);
    FStatus->setText(GetRes("Файл не открыт"));
}

void TBarcodeDataFile::Open(QWidget *page)
{
    const QString fileName = AskOpenFileName(page, {"dlgOpen", {}, {}, {}, QCoreApplication::applicationDirPath()});
    if (!fileName.isEmpty())
        Load(fileName);
}

void TBarcodeDataFile::Load(const QString &fileName)
{
    const auto refuse = [&fileName](const QString &reason) {
        throw Exception(GetRes("Ошибка чтения файла") + QStringLiteral(" \"") + fileName + QStringLiteral("\": ")
                        + reason);
    };
    const QString tooLong = GetRes("файл длиннее %d байт").replace(QLatin1String("%d"), QString::number(MaxSize));
    const QFileInfo info(fileName);
    if (info.isDir())
        refuse(GetRes("это папка"));
    // This check runs before any byte is read. FData and the status change only after ReadFileData
    // returns, so a refusal leaves both as they were.
    if (info.size() > MaxSize)
        refuse(tooLong);
    FData = ReadFileData(fileName, MaxSize);
    FStatus->setText(GetRes("Файл открыт, длина %d байт").replace(QLatin1String("%d"), QString::number(FData.size())));
}
