#pragma once

#include "PageLayout.h"
#include "untPages.h"

class QLineEdit;

// "Загрузчик" of the group "Параметры устройства": the version of the register's loader.
class TfmLoader : public TPage
{
    Q_OBJECT

public:
    explicit TfmLoader(QWidget *parent = nullptr);

private:
    void btnReadLoaderVersionClick();

    TPageLayout FLayout;
    QLineEdit *edtLoaderVersion;
};
