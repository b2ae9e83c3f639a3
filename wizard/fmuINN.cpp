#include "fmuINN.h"

TfmINN::TfmINN(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Введите ИНН и РНМ ККТ"));
}
