#pragma once

#include "PageLayout.h"
#include "PageWorker.h"
#include "untPages.h"

#include <QRandomGenerator>
#include <atomic>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// N characters of the upper half of the code page, U+00C0 to U+00D3, N from 0 to 39.
QString GetRandomStr(QRandomGenerator &random);

// "Тест" of the group "Прочее": a cycle of printed lines, a cut, register reads and a receipt opened
// and cancelled, repeated on a worker a given number of times with its errors counted. During a run
// the page holds the driver.
class TfmTest : public TPage
{
    Q_OBJECT

public:
    explicit TfmTest(QWidget *parent = nullptr);

    bool Running() const { return FWorker.Running(); }
    // The printed lines repeat from run to run with one seed.
    void SetRandomSeed(quint32 seed) { FRandom.seed(seed); }

private:
    void btnStartClick();
    void btnStopClick();
    void Loop();
    // The call's result kept; false when it failed and the run is to stop on errors.
    bool Store(int resultCode);
    void EndRun();
    void UpdateInfo();

    TPageLayout FLayout;
    std::atomic<qint64> FRepCount{0};
    qint64 FTotalCount = 0;
    std::atomic<qint64> FErrCount{0};
    std::atomic<int> FResultCode{0};
    QString FResultDescription;  // the worker's, read once it has ended
    std::atomic<bool> FStopOnError{false};
    QRandomGenerator FRandom;
    // After what its loop uses: destroying the page stops and joins the worker first.
    TPageWorker FWorker;

    QLineEdit *edtCount;
    QLabel *lblRepCount;
    QLabel *lblErrorCount;
    QLabel *lblError;
    QPushButton *btnStart;
    QPushButton *btnStop;
    QCheckBox *chkStopOnError;
};
