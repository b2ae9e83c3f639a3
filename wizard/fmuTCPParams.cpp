#include "fmuTCPParams.h"

TfmTCPParams::TfmTCPParams(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Параметры подключения по TCP"));
}
