#pragma once

#include "ParamPage.h"

class QLabel;
class QLineEdit;

// The register's factory number, written once when the register has none yet.
class TfmEnterSerial : public TParamPage
{
    Q_OBJECT

public:
    explicit TfmEnterSerial(QWidget *parent = nullptr);

    void FormShow() override;
    void Next() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edtSerial;
    QLabel *lblSerialEntered;
    bool FEntered = false;  // as the register answered when the page was shown
};

// The number of a scanned label "model;date;number" (";" and blanks separate, double quotes group): its
// third field, or the whole text when it has fewer than three.
QString SerialOfLabel(const QString &text);
// A serial number of nothing but zeros is none.
bool IsSerialEntered(const QString &serial);
