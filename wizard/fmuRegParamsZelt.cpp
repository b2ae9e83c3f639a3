#include "fmuRegParamsZelt.h"

TfmRegParamsZelt::TfmRegParamsZelt(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Параметры регистрации (Zelt)"));
}
