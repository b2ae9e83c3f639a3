#pragma once

#include "ParamPage.h"

#include <memory>

class QLabel;
class QPushButton;
class QTimer;
class TCheckLANWorkTask;

// A link check page: runs the link check as soon as it is shown and follows it. While the check runs,
// "< Назад", "Далее >", home and the driver settings are off: its first phase uses the wizard's driver
// control on the worker, which nothing on the main thread may touch meanwhile.
class TCheckLANPage : public TParamPage
{
    Q_OBJECT

public:
    // Stops the check and waits for it.
    ~TCheckLANPage() override;

    void FormShow() override;
    void Next() override;
    // The window frees the wizard's driver control once closed: the check must not be reading through it.
    void CloseEvent() override;

    TCheckLANWorkTask &Task() { return *FTask; }
    // What the timer shows every 200 ms.
    void UpdateView();

protected:
    TCheckLANPage(const QString &caption, QWidget *parent);

private:
    void Start();
    void TaskCompleted();
    void EnableNavigation(bool enable);

    QLabel *lblStatus;
    QPushButton *btnStart;
    QPushButton *btnStop;
    QTimer *Timer;
    std::unique_ptr<TCheckLANWorkTask> FTask;
};
