#pragma once

#include "untPages.h"

class QLabel;
class QSpinBox;

// "Brenvik" of the group "Прочее": the driver's text for an error code of the Brenvik cash device.
class TfmBrenvik : public TPage
{
    Q_OBJECT

public:
    explicit TfmBrenvik(QWidget *parent = nullptr);

private:
    void btnOpenDrawerClick();

    QSpinBox *edtErrorCode;
    QLabel *edtErrorDescription;
};
