#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class TTarvin;

// "ЛУ" of the group "Прочее": the driver's logical devices, named sets of connection settings it
// adds, deletes, lists, reads, changes and makes active. No handler checks its result: the info
// panel tells it.
class TfmLogicDevice : public TPage
{
    Q_OBJECT

public:
    explicit TfmLogicDevice(QWidget *parent = nullptr);

private:
    // Writes the device number first when the method needs it, calls, and shows the driver's
    // logical-device properties whatever the result, but after SetParamLD, which keeps what was typed.
    struct TCall
    {
        int (TTarvin::*Method)();
        enum { None, Number, Params, Index } Before;
        bool Refresh;
    };
    void Run(const TCall &call);
    void SetLDParams();
    void GetLDParams();
    void btnComputerNameClick();

    TPageLayout FLayout;
    QLineEdit *edtLDName;
    QSpinBox *seLDNumber;
    QComboBox *cbComNumber;
    QComboBox *cbBaudRate;
    QSpinBox *seTimeout;
    QLineEdit *edtComputerName;
    QLineEdit *edtLDCount;
    QSpinBox *seLDIndex;
};
