#pragma once

#include "untPages.h"

class QSpinBox;

// "Денежный ящик" of the group "Сервис": opens a cash drawer.
class TfmCashDrawer : public TPage
{
    Q_OBJECT

public:
    explicit TfmCashDrawer(QWidget *parent = nullptr);

private:
    void btnOpenDrawerClick();

    QSpinBox *seDrawer;
};
