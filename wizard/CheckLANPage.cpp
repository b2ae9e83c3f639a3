/*
 * Shows a link check running and its outcome, driving a TCheckLANWorkTask that the page owns.
 * Start turns the wizard's navigation off, starts a 200 ms timer that copies the task's state into
 * the label, and runs the task. The task's completion callback, TaskCompleted, stops the timer,
 * shows the final state and turns navigation back on. The task is stopped both when the window
 * closes and when the page is destroyed. Next only names the exchange state page as the one to
 * follow.
 */
#include "CheckLANPage.h"

#include "CheckLANWorkTask.h"
#include "MessageBoxes.h"
#include "fmuOFDExchangeState.h"
#include "untController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TCheckLANPage::TCheckLANPage(const QString &caption, QWidget *parent)
    : TParamPage(parent), FTask(std::make_unique<TCheckLANWorkTask>())
{
    setWindowTitle(caption);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    btnStart = new QPushButton(QStringLiteral("Повторить"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStop = new QPushButton(QStringLiteral("Остановить"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Ticks only between Start and TaskCompleted; each tick calls UpdateView.
    Timer->setInterval(200);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnStart);
    buttons->addWidget(btnStop);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(lblStatus);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->addStretch();

    // The task reports its end through this callback, which captures the page.
    FTask->OnCompleted = [this](TWorkThread &) { TaskCompleted(); };
    connect(Timer, &QTimer::timeout, this, [this] { UpdateView(); });
    // Both buttons run their work through RunHandler with the page.
    connect(btnStart, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { Start(); }); });
    connect(btnStop, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { FTask->Stop(); }); });
}

TCheckLANPage::~TCheckLANPage()
{
    // The body runs before FTask and the child widgets are destroyed, so the task, whose callback
    // captures this, has ended while the page is still whole.
    FTask->Stop();
}

void TCheckLANPage::FormShow()
{
    lblStatus->setText(QStringLiteral("Проверка соединения..."));
    Start();
}

void TCheckLANPage::Start()
{
    // Navigation goes off before the task starts, so no page change can begin while the worker
    // holds the driver control.
    EnableNavigation(false);
    // Shown only until the timer's first tick replaces it with the task's own text.
    lblStatus->setText(QStringLiteral("Подключение..."));
    btnStart->setEnabled(false);
    btnStop->setEnabled(true);
    Timer->start();
    FTask->Execute();
}

void TCheckLANPage::UpdateView()
{
    const TTaskState &state = FTask->State();
    // Only btnStart follows the running state; btnStop keeps what Start or TaskCompleted gave it.
    btnStart->setEnabled(!state.IsRunning());
    lblStatus->setText(state.Text());
}

// On the main thread, however the run ended. A link found, the page says "Нажмите Далее": Enter goes
// on rather than checking again.
void TCheckLANPage::TaskCompleted()
{
    btnStart->setEnabled(true);
    btnStop->setEnabled(false);
    Timer->stop();
    // The timer is already stopped, so this call is what shows the run's final text.
    UpdateView();
    EnableNavigation(true);
    if (FTask->State().Succeeded())
        Controller().FocusNext();
}

void TCheckLANPage::EnableNavigation(bool enable)
{
    TController &controller = Controller();
    controller.EnablePrev(enable);
    controller.EnableNext(enable);
    controller.EnableHome(enable);
    controller.EnableSettings(enable);
}

void TCheckLANPage::Next()
{
    // Only names the class; the controller makes the page.
    Controller().NextPageClass = PageClass<TfmOFDExchangeState>();
}

void TCheckLANPage::CloseEvent()
{
    FTask->Stop();
}
