#include "fmuUserParams.h"

TfmUserParams::TfmUserParams(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Настройки места установки ККТ"));
}
