#include "fmuCheckRNDIS.h"

TfmCheckRNDIS::TfmCheckRNDIS(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Проверка связи по RNDIS"));
}
