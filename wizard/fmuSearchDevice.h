#pragma once

#include "ComportUtils.h"
#include "ParamPage.h"
#include "SearchDeviceIntf.h"

class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class TProgressImage;

// Searches every serial port at once and lists the registers found; the one the user picks is the
// register the wizard then works with.
class TfmSearchDevice : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmSearchDevice(QWidget *parent = nullptr);
    // Stops every search and waits for the attempts under way.
    ~TfmSearchDevice() override;

    void FormShow() override;
    void Next() override;
    void Prev() override;
    void Home() override;
    void CloseEvent() override;

    // One look at the searches, as the timer takes every 100 ms.
    void UpdateView();

private:
    void StartSearch();
    void StopSearch();
    void UpdateNext();
    // `on` enabled and `off` disabled, the focus passing from one to the other.
    void SwitchButton(QPushButton *off, QPushButton *on);
    ISearchDevicePtr SearchOfPort(int comNumber) const;

    QLabel *lblStatus;
    QLabel *lblNext;
    TProgressImage *gifProgress;
    QTreeWidget *lvDevices;
    QPushButton *btnStop;
    QPushButton *btnStart;
    QTimer *Timer;
    TSerialPorts FPorts;
    QList<ISearchDevicePtr> FSearchDevices;
};
