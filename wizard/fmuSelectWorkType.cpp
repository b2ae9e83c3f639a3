#include "fmuSelectWorkType.h"

TfmSelectWorkType::TfmSelectWorkType(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Выберите тип работы"));
}
