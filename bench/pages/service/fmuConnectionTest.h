#pragma once

#include "PageLayout.h"
#include "PageWorker.h"
#include "untPages.h"

#include <QElapsedTimer>
#include <QMutex>
#include <atomic>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Проверка связи" of the group "Прочее": one status request repeated on a worker as fast as the link
// allows, with running counters; and the time of 100 printed lines. During a run the page holds the
// driver; the 100-line test stays usable and takes turns with the worker.
class TfmConnectionTest : public TPage
{
    Q_OBJECT

public:
    explicit TfmConnectionTest(QWidget *parent = nullptr);

    bool Running() const { return FWorker.Running(); }
    // Cycles started in this run.
    qint64 Cycles() const { return FRepCount; }

private:
    void btnStartClick();
    void btnStopClick();
    void btnTestConnectClick();
    void Loop();
    void EndRun();
    void UpdateInfo();
    void ShowRunButtons(bool running);

    TPageLayout FLayout;
    // Written by the worker, read by the timer; the check boxes the worker reads are mirrored here.
    std::atomic<qint64> FRepCount{0};
    std::atomic<quint32> FErrCount{0};
    std::atomic<int> FResultCode{0};
    std::atomic<quint32> FTimeLeft{0};
    std::atomic<quint64> FSpeed{0};
    std::atomic<double> FErrRate{0};
    std::atomic<bool> FStopOnError{false};
    std::atomic<bool> FCheckFM{false};
    std::atomic<bool> FUseShortStatus{false};
    QElapsedTimer FStarted;
    // One driver call at a time: the worker's cycle, or a line of the 100-line test.
    QMutex FDriverLock;
    // After what its loop uses: destroying the page stops and joins the worker first.
    TPageWorker FWorker;

    QLabel *lblRepCount;
    QLabel *lblErrCount;
    QLabel *lblTxSpeed;
    QLabel *lblErrRate;
    QLabel *lblTimeLeft;
    QLabel *lblCommandTime;
    QPushButton *btnStart;
    QPushButton *btnStop;
    QCheckBox *chbStopOnError;
    QCheckBox *chkCheckFM;
    QCheckBox *chkUseShortStatus;
    QLineEdit *edtTime;
};
