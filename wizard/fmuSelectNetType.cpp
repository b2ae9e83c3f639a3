#include "fmuSelectNetType.h"

TfmSelectNetType::TfmSelectNetType(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Выберите тип подключения к ОФД"));
}
