#pragma once

#include "PageLayout.h"
#include "untPages.h"

#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TDriver;
class TPageLoop;

// "Тесты" of the group "Печать текста": printing with the port locked, over and over, with running
// figures; the print speed in lines a second; a sample line in each of the register's fonts.
class TfmPrintTest : public TPage
{
    Q_OBJECT

public:
    explicit TfmPrintTest(QWidget *parent = nullptr);

private:
    void btnStartClick();
    void LockTest(TPageLoop &loop);
    void btnPrintSpeedClick();
    // `step` lets events run between the lines; false ends the test.
    void PrintSpeed(const std::function<bool()> &step);
    void btnFontTestClick();
    // The tests' own buttons as the running lock test wants them, after a handler switched all on.
    void ShowRunButtons();

    TPageLayout FLayout;
    // The lock test's loop while it runs: a speed test started meanwhile runs inside it.
    TPageLoop *FLockLoop = nullptr;

    std::array<QLabel *, 6> FLockFigures{};
    QPushButton *btnStart;
    QPushButton *btnStop;
    QCheckBox *chbStopOnError;
    QSpinBox *sePrintCount;
    QLabel *lblPrintSpeed;
    QPushButton *btnStopPrintSpeed;
};

// The lock test's figures in its labels' order: repetitions, errors, commands a second, the share of
// errors in percent ("%.2f"), whole seconds and milliseconds a command. `elapsed` is above 0.
QStringList LockTestFigures(qint64 repetitions, qint64 errors, qint64 elapsed);
