#include "fmuEnterSerial.h"

TfmEnterSerial::TfmEnterSerial(QWidget *parent) : TParamPage(parent)
{
    setWindowTitle(QStringLiteral("Введите заводской номер"));
}
