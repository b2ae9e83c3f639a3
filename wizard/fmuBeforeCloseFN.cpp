#include "fmuBeforeCloseFN.h"

TfmBeforeCloseFN::TfmBeforeCloseFN(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Закрытие архива ФН"));
}
