#include "fmuSelectClientType.h"

TfmSelectClientType::TfmSelectClientType(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Выберите тип работы"));
}
