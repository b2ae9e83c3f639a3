#include "fmuWorkMode.h"

TfmWorkMode::TfmWorkMode(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Тип налогообложения и режим работы ККТ"));
}
