#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QLineEdit;

// The registration number (РНМ) of the register's ordinal number, the user's INN and the register's
// factory number: the ordinal in 10 characters, then the check value in 6. Each field is padded with
// zeros on the left, and a longer one cut to its first characters, before the check value is taken.
QString GenerateRNM(const QByteArray &number, const QByteArray &inn, const QByteArray &serial);

// "РНМ" of the group "ФН сервис": generates the registration number, fetching the factory number.
class TfmRNM : public TPage
{
    Q_OBJECT

public:
    explicit TfmRNM(QWidget *parent = nullptr);

    void btnOpenDrawerClick();
    void btnGetSerialClick();

private:
    TPageLayout FLayout;
    QLineEdit *edtNumber;
    QLineEdit *edtINN;
    QLineEdit *edtSerial;
    QLineEdit *edtRNM;
};
