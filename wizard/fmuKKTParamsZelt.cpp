#include "fmuKKTParamsZelt.h"

TfmKKTParamsZelt::TfmKKTParamsZelt(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Сохранить параметры ФР (Zelt)"));
}
