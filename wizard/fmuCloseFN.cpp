#include "fmuCloseFN.h"

TfmCloseFN::TfmCloseFN(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Закрытие архива ФН"));
}
