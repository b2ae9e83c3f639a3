#include "fmuCheckEthernet.h"

TfmCheckEthernet::TfmCheckEthernet(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Проверка связи по Ethernet"));
}
