#pragma once

#include "Emulator.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QScrollArea;
class QSpinBox;

// The emulated driver's own property dialog: how the control reaches its register, and where the
// programs' register itself is plugged in.
class TfmEmulatorProperties : public QDialog
{
    Q_OBJECT

public:
    explicit TfmEmulatorProperties(QWidget *parent = nullptr);

    void SetSettings(const TEmulatorConnectionSettings &settings);
    TEmulatorConnectionSettings Settings() const;
    // The printout copy as the dialog shows it; ShowEmulatorProperties applies it when accepted.
    TPrintoutCopySettings PrintoutCopy() const;

private:
    // As large as its body wants, no larger than the screen it opens on leaves room for.
    void FitScreen(QWidget *parent);
    void UpdateControls();
    // The register the settings reach; none, with a message, when they reach none.
    std::shared_ptr<TEmulatedRegister> FoundRegister();
    void ShowTape();
    void ReplaceFN();
    // Plays the customer of the payment processing: every open payment moves one step (paid, refunded).
    void KasvelCustomerStep();
    // Plugs the programs' register into the port and bit rate chosen for it, and saves it there.
    void MoveRegister();
    // Pulls or puts back the programs' register's link to the operator, and saves it so.
    void SetOperatorLink(bool works);
    // The link the programs' register says it is reached over; the register's wiring, not saved.
    void SetLinkInterface();
    // Makes the change (false: none made) and saves it; false when it was not saved.
    bool SaveRegister(TEmulatedRegister &device, const std::function<bool()> &change);

    QScrollArea *pnlBody;
    QComboBox *cbConnectionType;
    QSpinBox *seComNumber;
    QComboBox *cbBaudRate;
    QLineEdit *edtIPAddress;
    QSpinBox *seTCPPort;
    QSpinBox *sePassword;
    QComboBox *cbRegisterPort;
    QComboBox *cbRegisterBaudRate;
    QComboBox *cbRegisterInterface;
    QCheckBox *chkOperatorLink;
    QCheckBox *chkPrintoutCopy;
    QComboBox *cbPrintoutProtocol;
    QSpinBox *sePrintoutPort;
};

// The dialog shown modally over the settings; false without a widget application or off the main thread.
bool ShowEmulatorProperties(TEmulatorConnectionSettings &settings);
