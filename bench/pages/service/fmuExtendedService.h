#pragma once

#include "untPages.h"

#include <functional>

class QComboBox;
class QLineEdit;

// "Расширенное" of the group "Прочее": the register's service switches: raw commands of the FEh group,
// the service fields of table 10, the storage's support of the update service and the print-form sets.
class TfmExtendedService : public TPage
{
    Q_OBJECT

public:
    explicit TfmExtendedService(QWidget *parent = nullptr);

private:
    // The command is made inside the action: making it may fail (a bad setting).
    void SendRawCommand(const std::function<QByteArray()> &command);
    void btnGetFwVersionClick();
    void SetTableValue(int table, int field, int value);
    void SetServiceTableValue(int table, int field, int value);
    void SetServiceSwitch(int field, int value);
    void btnSetLoggingClick();
    void btnFNOSUSupportClick();
    enum class TPrintForm { Classic, Compact };
    void SetPrintForm(TPrintForm form);

    QLineEdit *edtFwVersion;
    QComboBox *cbLogSettings;
    QLineEdit *edtOSUSupport;
};
