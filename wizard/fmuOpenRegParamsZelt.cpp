#include "fmuOpenRegParamsZelt.h"

TfmOpenRegParamsZelt::TfmOpenRegParamsZelt(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Открыть файл с парметрами (Zelt)"));
}
