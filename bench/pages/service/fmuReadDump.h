#pragma once

#include "PageLayout.h"
#include "PageWorker.h"
#include "untPages.h"

#include <QByteArray>
#include <atomic>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// "Дамп" of the group "Сервис": a unit's memory image read through the driver's dump commands, block
// by block by hand, or whole on a worker with a progress bar; then saved or shown in the viewer.
class TfmReadDump : public TPage
{
    Q_OBJECT

public:
    explicit TfmReadDump(QWidget *parent = nullptr);

    bool Running() const { return FWorker.Running(); }
    // The image read so far; only complete once the read has ended.
    const QByteArray &Dump() const { return FDump; }

private:
    void btnDampRequestClick();
    void btnGetDataClick();
    void btnInterruptDataStreamClick();
    void btnStartClick();
    void btnStopClick();
    void btnViewDataClick();
    void btnSaveDumpClick();
    void ReadData();
    void ThreadProc();
    void OnCompleted();
    void UpdateProgress();

    TPageLayout FLayout;
    // Written by the worker; FDump and the failure are read only after its end step.
    QByteArray FDump;
    unsigned FCount = 0;
    std::atomic<unsigned> FBlockNumber{0};
    std::atomic<int> FResultCode{0};
    QString FResultCodeDescription;
    // After what its loop uses: destroying the page stops and joins the worker first.
    TPageWorker FWorker;

    QComboBox *cbDeviceCode;
    QLineEdit *edtBlockCount;
    QLineEdit *edtBlockNumber;
    QPlainTextEdit *Memo;
    QPushButton *btnStart;
    QPushButton *btnStop;
    QProgressBar *ProgressBar;
    QLabel *lblCount;
};
