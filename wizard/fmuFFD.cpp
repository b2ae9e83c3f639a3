#include "fmuFFD.h"

TfmFFD::TfmFFD(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Версия ФФД"));
}
