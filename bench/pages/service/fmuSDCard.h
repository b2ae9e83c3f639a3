#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TPageLoop;

// "SD-карта" of the group "Сервис": formats the register's memory card and writes a loader or a
// firmware file onto it block by block, with a percentage and a stop button.
class TfmSDCard : public TPage
{
    Q_OBJECT

public:
    explicit TfmSDCard(QWidget *parent = nullptr);

    // What LoadBlockOnSDCard's FileType calls the file.
    enum TFileType { LoaderFile = 0, FirmwareFile = 1 };

    void WriteFile(const QString &fileName, int fileType);

private:
    void btnFormatSDCardClick();
    void btnWriteLoaderClick();
    void btnWriteFirmwareClick();
    void ChooseAndWrite(int fileType);
    void SendFile(TPageLoop &loop, const QByteArray &data, int fileType);
    void SetProgress(int position);

    TPageLayout FLayout;
    QPushButton *btnStop;
    QProgressBar *Progress;
    QLabel *lblLoading;
    QLabel *lblSuccess;
};
