#include "BarcodeDataFile.h"

#include "Exceptions.h"
#include "FileUtils.h"
#include "ModalDialogs.h"
#include "gnugettext.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

TBarcodeDataFile::TBarcodeDataFile(QLineEdit *status) : FStatus(status)
{
    FStatus->setReadOnly(true);
    FStatus->setText(GetRes("Файл не открыт"));
}

void TBarcodeDataFile::Open(QWidget *page)
{
    // Made for each use: a dialog kept among the page's children would have its buttons switched with
    // the page's.
    QFileDialog dialog(page, QString(), QCoreApplication::applicationDirPath());
    dialog.setObjectName(QStringLiteral("dlgOpen"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModal(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        Load(dialog.selectedFiles().constFirst());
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
    if (info.size() > MaxSize)
        refuse(tooLong);
    FData = ReadFileData(fileName, MaxSize);
    FStatus->setText(GetRes("Файл открыт, длина %d байт").replace(QLatin1String("%d"), QString::number(FData.size())));
}
