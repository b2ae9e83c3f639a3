#pragma once

#include "ParamPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The tax systems, work modes, extended modes and agent signs the register is registered with, with
// the automat number, the re-registration's reasons and the time zone.
class TfmWorkMode : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmWorkMode(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;
    void btnSelectReasonCodesClick();

private:
    void UpdateAutomatNumber();
    void ReadRegistered();
    void cbTimeZoneChange();

    std::array<QCheckBox *, 6> chkTax{};  // bit 3 has no box
    std::array<QCheckBox *, 8> chkWorkMode{};
    std::array<QCheckBox *, 8> chkWorkModeEx{};
    std::array<QCheckBox *, 7> chkAgent{};
    QGroupBox *gbAgent;
    QLineEdit *edtAutomatNumber;
    QLabel *lblReasonCode;
    QComboBox *cbReasonCode;
    QLabel *lblReasonCodes;
    QLineEdit *edtReasonCodes;
    QPushButton *btnSelectReasonCodes;
    QComboBox *cbTimeZone;
};
