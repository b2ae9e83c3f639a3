#pragma once

#include "untPages.h"

class QComboBox;
class QLineEdit;

// "Программирование" of the group "Сервис": the factory number, the money's decimal point and the
// service centre's password.
class TfmWriteSerial : public TPage
{
    Q_OBJECT

public:
    explicit TfmWriteSerial(QWidget *parent = nullptr);

private:
    void btnSetSerialNumberClick();
    void btnSetPointPositionClick();
    void btnSetSCPasswordClick();

    QLineEdit *edtSerialNumber;
    QComboBox *cbPointPosition;
    QLineEdit *edtSCPassword;
    QLineEdit *edtNewSCPassword;
};
