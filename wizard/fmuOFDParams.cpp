#include "fmuOFDParams.h"

TfmOFDParams::TfmOFDParams(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Настройки ОФД"));
}
