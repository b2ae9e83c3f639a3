#include "fmuSelectPortType.h"

TfmSelectPortType::TfmSelectPortType(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Выберите тип подключения к ККТ"));
}
