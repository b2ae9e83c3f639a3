#include "fmuFiscalizationBefore.h"

TfmFiscalizationBefore::TfmFiscalizationBefore(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Регистрация ККТ"));
}
