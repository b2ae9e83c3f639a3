#pragma once

#include "untPages.h"

class QComboBox;
class QLineEdit;
class QTimer;

// "Прошивка" of the group "Сервис": hands a firmware file to the driver, which updates the register by
// the chosen method and goes on after the call; the page warns first and then follows the status.
class TfmFirmwareUpdate : public TPage
{
    Q_OBJECT

public:
    explicit TfmFirmwareUpdate(QWidget *parent = nullptr);

private:
    void btnOpenFileClick();
    void btnUpdateFirmwareClick();
    void btnCancelFirmwareUpdateClick();
    void TimerTimer();
    // The warning each check of the start gives, or none.
    QString InterfaceWarning();
    QString StorageWarning();
    QString ShiftWarning();
    bool Confirm(const QString &warning);

    QLineEdit *edtFileName;
    QComboBox *cbUpdateMethod;
    QLineEdit *edtFWUpdateStatus;
    QTimer *Timer;
};

// Whether the storage's firmware, as FNGetVersion names it, is made for format 1.2.
bool IsFNCompatibleToFFD12(const QString &text);
